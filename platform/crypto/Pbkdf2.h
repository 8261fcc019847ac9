#pragma once
// PBKDF2 (RFC 2898 / RFC 8018) with HMAC-SHA1 as the pseudo-random function.
//
// HMAC's inner and outer key states are computed once, and each iteration
// then costs exactly two SHA-1 block compressions (Sha1.h, with the CPU's SHA
// instructions where there are any). The save file derives a key on every
// save, inside a frame.

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/crypto/Bytes.h"

namespace Crypto {

/// Derives `length` bytes from `password` and `salt` with `iterations` rounds (≥ 1).
/// Fails on zero iterations or length, or a length beyond what PBKDF2 allows.
[[nodiscard]] Result<Bytes> Pbkdf2HmacSha1(std::span<const std::uint8_t> password,
                                           std::span<const std::uint8_t> salt,
                                           int iterations, std::size_t length);

}  // namespace Crypto
