#include "platform/crypto/SecureRandom.h"

#include <climits>

#include <openssl/rand.h>

namespace Crypto::SecureRandom {

bool Fill(std::span<std::uint8_t> out) {
  // RAND_bytes takes an int length; draw in chunks so any span size works.
  std::size_t done = 0;
  while (done < out.size()) {
    const std::size_t chunk = std::min<std::size_t>(out.size() - done, INT_MAX);
    if (RAND_bytes(out.data() + done, static_cast<int>(chunk)) != 1) return false;
    done += chunk;
  }
  return true;
}

Result<Bytes> Draw(std::size_t count) {
  Bytes bytes(count);
  if (!Fill(bytes)) return Error{"the secure random source is unavailable"};
  return bytes;
}

}  // namespace Crypto::SecureRandom
