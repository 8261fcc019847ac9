#include "platform/crypto/SecureRandom.h"

#include <cerrno>

#include <sys/random.h>

namespace Crypto::SecureRandom {

bool Fill(std::span<std::uint8_t> out) {
  // The kernel may hand over fewer bytes than asked (large requests) or be
  // interrupted by a signal: keep asking until the span is full.
  std::size_t done = 0;
  while (done < out.size()) {
    const ssize_t got = ::getrandom(out.data() + done, out.size() - done, 0);
    if (got < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(got);
  }
  return true;
}

Result<Bytes> Draw(std::size_t count) {
  Bytes bytes(count);
  if (!Fill(bytes)) return Error{"the secure random source is unavailable"};
  return bytes;
}

}  // namespace Crypto::SecureRandom
