#include "platform/crypto/Pbkdf2.h"

#include <array>
#include <cstring>

// The SHA-1 block function and context are deprecated as public API in
// OpenSSL 3, but remain the only way to run one compression on a saved state.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/sha.h>

namespace Crypto {
namespace {

constexpr std::size_t kBlock = 64;   // SHA-1 block size
constexpr std::size_t kDigest = 20;  // SHA-1 output size

using Digest = std::array<std::uint8_t, kDigest>;

// A SHA-1 state after one 64-byte key block (ipad or opad).
struct KeyedState {
  SHA_CTX ctx;
};

KeyedState StateAfter(const std::uint8_t (&block)[kBlock]) {
  KeyedState s;
  SHA1_Init(&s.ctx);
  SHA1_Update(&s.ctx, block, kBlock);  // exactly one block: compressed, nothing left buffered
  return s;
}

// SHA-1 of (the keyed block ‖ a 20-byte message), from the saved keyed state:
// one compression of the message with its padding.
Digest Finish(const KeyedState& keyed, const std::uint8_t* message) {
  std::uint8_t block[kBlock] = {};
  std::memcpy(block, message, kDigest);
  block[kDigest] = 0x80;
  constexpr std::uint64_t bits = (kBlock + kDigest) * 8;
  for (int i = 0; i < 8; ++i) block[kBlock - 1 - i] = static_cast<std::uint8_t>(bits >> (8 * i));
  SHA_CTX ctx = keyed.ctx;
  SHA1_Transform(&ctx, block);
  Digest out;
  const SHA_LONG h[5] = {ctx.h0, ctx.h1, ctx.h2, ctx.h3, ctx.h4};
  for (int i = 0; i < 5; ++i)
    for (int b = 0; b < 4; ++b) out[4 * i + b] = static_cast<std::uint8_t>(h[i] >> (24 - 8 * b));
  return out;
}

// HMAC-SHA1(key, message) for a message of any length, from the keyed states.
Digest Hmac(const KeyedState& inner, const KeyedState& outer, std::span<const std::uint8_t> a,
            std::span<const std::uint8_t> b) {
  SHA_CTX ctx = inner.ctx;
  if (!a.empty()) SHA1_Update(&ctx, a.data(), a.size());
  if (!b.empty()) SHA1_Update(&ctx, b.data(), b.size());
  Digest innerDigest;
  SHA1_Final(innerDigest.data(), &ctx);
  return Finish(outer, innerDigest.data());
}

}  // namespace

Result<Bytes> Pbkdf2HmacSha1(std::span<const std::uint8_t> password, std::span<const std::uint8_t> salt,
                             int iterations, std::size_t length) {
  if (iterations < 1) return Error{"key derivation needs at least one iteration"};
  if (length == 0 || length > kDigest * 0xFFFFFFFFull) return Error{"key derivation length out of range"};

  // HMAC key: the password, or its digest when longer than a block.
  std::uint8_t key[kBlock] = {};
  if (password.size() > kBlock)
    SHA1(password.data(), password.size(), key);
  else if (!password.empty())
    std::memcpy(key, password.data(), password.size());
  std::uint8_t ipad[kBlock], opad[kBlock];
  for (std::size_t i = 0; i < kBlock; ++i) {
    ipad[i] = key[i] ^ 0x36;
    opad[i] = key[i] ^ 0x5C;
  }
  const KeyedState inner = StateAfter(ipad), outer = StateAfter(opad);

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
