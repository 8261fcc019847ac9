#pragma once
// UTF-8 decoding for bytes that come from outside (files, decrypted records).

#include <cstdint>
#include <span>
#include <string>

namespace Crypto::Utf8 {

/// The text held by `bytes`, as well-formed UTF-8. Each maximal ill-formed part
/// (a stray continuation byte, a truncated sequence, an overlong form, a
/// surrogate, a value above U+10FFFF) becomes one U+FFFD replacement character,
/// the way the common decoders (WHATWG, ICU, .NET) do it.
std::string Decode(std::span<const std::uint8_t> bytes);

}  // namespace Crypto::Utf8
