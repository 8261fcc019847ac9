#pragma once

#include <cstdint>

namespace Crypto {

/// The bits of `x` turned left by `n` (0 < n < 32), as the hash and cipher rounds want.
constexpr std::uint32_t RotateLeft(std::uint32_t x, int n) { return (x << n) | (x >> (32 - n)); }

}  // namespace Crypto
