#pragma once
// Random bytes from the operating system's cryptographically secure source
// (the kernel's getrandom). Thread-safe.

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/crypto/Bytes.h"

namespace Crypto::SecureRandom {

/// Fills `out` with secure random bytes. Fails only when the system source is unavailable.
[[nodiscard]] bool Fill(std::span<std::uint8_t> out);

/// `count` fresh secure random bytes.
[[nodiscard]] Result<Bytes> Draw(std::size_t count);

}  // namespace Crypto::SecureRandom
