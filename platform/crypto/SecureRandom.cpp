#include "platform/crypto/SecureRandom.h"

#include <algorithm>

#include <unistd.h>

namespace Crypto::SecureRandom {

// getentropy is the system's secure source everywhere the game runs: the
// kernel's on Linux, the browser's or node's crypto in the web build. It
// fills at most kMaxRequest bytes a call, whole or not at all.
constexpr std::size_t kMaxRequest = 256;

bool Fill(std::span<std::uint8_t> out) {
  for (std::size_t done = 0; done < out.size();) {
    const std::size_t count = std::min(kMaxRequest, out.size() - done);
    if (::getentropy(out.data() + done, count) != 0) return false;
    done += count;
  }
  return true;
}

Result<Bytes> Draw(std::size_t count) {
  Bytes bytes(count);
  if (!Fill(bytes)) return Error{"the secure random source is unavailable"};
  return bytes;
}

}  // namespace Crypto::SecureRandom
