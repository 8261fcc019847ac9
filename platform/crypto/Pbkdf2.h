#pragma once
// PBKDF2 (RFC 2898 / RFC 8018) with HMAC-SHA1 as the pseudo-random function,
// computed by OpenSSL.

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/crypto/Bytes.h"

namespace Crypto {

/// Derives `length` bytes from `password` and `salt` with `iterations` rounds (≥ 1).
/// Fails on zero iterations or length, or when OpenSSL reports an error.
[[nodiscard]] Result<Bytes> Pbkdf2HmacSha1(std::span<const std::uint8_t> password,
                                           std::span<const std::uint8_t> salt,
                                           int iterations, std::size_t length);

}  // namespace Crypto
