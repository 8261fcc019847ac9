/*
 * Converts between bytes and hex text, two digits a byte with the high half first. ToHex writes
 * lower case, so the strings compared with it must be lower case too.
 */
#pragma once
// Hexadecimal helpers for writing test vectors as they are published.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace CryptoTest {

inline std::vector<std::uint8_t> FromHex(std::string_view hex) {
  // Whatever is not 0-9 or a-f is taken for A-F, so the text must hold hex digits alone, without
  // spaces.
  auto nibble = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return c - 'A' + 10;
  };
  std::vector<std::uint8_t> out;
  // An odd last digit is dropped: "abc" gives the one byte ab.
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
    out.push_back(static_cast<std::uint8_t>(nibble(hex[i]) << 4 | nibble(hex[i + 1])));
  return out;
}

inline std::string ToHex(const std::vector<std::uint8_t>& bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  for (std::uint8_t b : bytes) {
    out.push_back(kDigits[b >> 4]);
    out.push_back(kDigits[b & 15]);
  }
  return out;
}

}  // namespace CryptoTest
