#include "platform/crypto/Pbkdf2.h"

#include <array>
#include <cstring>

#include "platform/crypto/Sha1.h"

namespace Crypto {
namespace {

constexpr std::size_t kBlock = Sha1::kBlockBytes;
constexpr std::size_t kDigest = Sha1::kDigestBytes;

using Digest = Sha1::Digest;

// A SHA-1 state after one 64-byte key block (ipad or opad).
Sha1::State StateAfter(const std::uint8_t (&block)[kBlock]) {
  Sha1::State s = Sha1::kInitial;
  Sha1::Compress(s, block);
  return s;
}

// SHA-1 of (the keyed block ‖ a 20-byte message), from the saved keyed state:
// one compression of the message with its padding.
Digest Finish(const Sha1::State& keyed, const std::uint8_t* message) {
  std::uint8_t block[kBlock] = {};
  std::memcpy(block, message, kDigest);
  block[kDigest] = 0x80;
  constexpr std::uint64_t bits = (kBlock + kDigest) * 8;
  for (int i = 0; i < 8; ++i) block[kBlock - 1 - i] = static_cast<std::uint8_t>(bits >> (8 * i));
  Sha1::State s = keyed;
  Sha1::Compress(s, block);
  return Sha1::ToDigest(s);
}

// HMAC-SHA1(key, message) for a message of any length, from the keyed states.
Digest Hmac(const Sha1::State& inner, const Sha1::State& outer, std::span<const std::uint8_t> a,
            std::span<const std::uint8_t> b) {
  Sha1 hash(inner, kBlock);
  hash.Update(a);
  hash.Update(b);
  const Digest innerDigest = hash.Final();
  return Finish(outer, innerDigest.data());
}

}  // namespace

Result<Bytes> Pbkdf2HmacSha1(std::span<const std::uint8_t> password, std::span<const std::uint8_t> salt,
                             int iterations, std::size_t length) {
  if (iterations < 1) return Error{"key derivation needs at least one iteration"};
  if (length == 0 || length > kDigest * 0xFFFFFFFFull) return Error{"key derivation length out of range"};

  // HMAC key: the password, or its digest when longer than a block.
  std::uint8_t key[kBlock] = {};
  if (password.size() > kBlock) {
    const Digest digest = Sha1::Of(password);
    std::memcpy(key, digest.data(), kDigest);
  } else if (!password.empty())
    std::memcpy(key, password.data(), password.size());
  std::uint8_t ipad[kBlock], opad[kBlock];
  for (std::size_t i = 0; i < kBlock; ++i) {
    ipad[i] = key[i] ^ 0x36;
    opad[i] = key[i] ^ 0x5C;
  }
  const Sha1::State inner = StateAfter(ipad), outer = StateAfter(opad);

  Bytes out;
  out.reserve(length);
  for (std::uint32_t blockIndex = 1; out.size() < length; ++blockIndex) {
    const std::uint8_t counter[4] = {static_cast<std::uint8_t>(blockIndex >> 24),
                                     static_cast<std::uint8_t>(blockIndex >> 16),
                                     static_cast<std::uint8_t>(blockIndex >> 8),
                                     static_cast<std::uint8_t>(blockIndex)};
    Digest u = Hmac(inner, outer, salt, counter);
    Digest t = u;
    for (int i = 1; i < iterations; ++i) {
      u = Finish(outer, Finish(inner, u.data()).data());
      for (std::size_t k = 0; k < kDigest; ++k) t[k] ^= u[k];
    }
    const std::size_t take = std::min(kDigest, length - out.size());
    out.insert(out.end(), t.begin(), t.begin() + static_cast<long>(take));
  }
  return out;
}

}  // namespace Crypto
