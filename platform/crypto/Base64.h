#pragma once
// Standard Base64 (RFC 4648: "+" and "/", "=" padding, no line breaks).

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/crypto/Bytes.h"

namespace Crypto::Base64 {

/// The Base64 text of `bytes`, padded, on one line.
std::string Encode(std::span<const std::uint8_t> bytes);

/// The bytes of a Base64 text. Spaces, tabs and line ends between characters are
/// ignored (texts pasted from an editor still read); anything else outside the
/// alphabet, a length that is not a multiple of four, or padding before the end fails.
[[nodiscard]] Result<Bytes> Decode(std::string_view text);

}  // namespace Crypto::Base64
