/*
 * Turns bytes into padded Base64 text and back. Encode packs three bytes into a 24-bit number and
 * cuts it into four 6-bit indexes into kAlphabet. Decode strips white space, checks length and
 * characters, then reverses the packing through kValues, the inverse table built at compile time.
 */
#include "platform/crypto/Base64.h"

#include <array>

namespace Crypto::Base64 {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::uint8_t kNotInAlphabet = 0xFF;

// The 6-bit value of each character; '=' counts as zero bits, the padded
// positions' bytes are dropped afterwards.
constexpr std::array<std::uint8_t, 256> kValues = [] {
  std::array<std::uint8_t, 256> v{};
  v.fill(kNotInAlphabet);
  for (std::uint8_t i = 0; i < 64; ++i) v[static_cast<unsigned char>(kAlphabet[i])] = i;
  return v;
}();

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

std::string Encode(std::span<const std::uint8_t> bytes) {
  std::string out;
  // Four characters for every three bytes begun: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    const std::uint32_t v = static_cast<std::uint32_t>(bytes[i]) << 16 | static_cast<std::uint32_t>(bytes[i + 1]) << 8 |
                            bytes[i + 2];
    out += kAlphabet[v >> 18];
    out += kAlphabet[(v >> 12) & 63];
    out += kAlphabet[(v >> 6) & 63];
    out += kAlphabet[v & 63];
  }
  if (const std::size_t rest = bytes.size() - i; rest > 0) {
    // Missing bytes count as zero bits, so a single leftover 0x4D gives indexes 19 and 16, then
    // two pads: "TQ==".
    const std::uint32_t v = static_cast<std::uint32_t>(bytes[i]) << 16 |
                            (rest == 2 ? static_cast<std::uint32_t>(bytes[i + 1]) << 8 : 0u);
    out += kAlphabet[v >> 18];
    out += kAlphabet[(v >> 12) & 63];
    out += rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

Result<Bytes> Decode(std::string_view text) {
  std::string clean;
  clean.reserve(text.size());
  for (char c : text)
    if (!IsSpace(c)) clean.push_back(c);
  if (clean.size() % 4 != 0) return Error{"Base64 text length is not a multiple of four"};

  std::size_t padding = 0;
  if (!clean.empty() && clean.back() == '=') ++padding;
  // No more than two pads are counted, so a misplaced '=' meets the check below and is refused:
  // index 1 of "A===", index 2 of "AB=C".
  if (clean.size() >= 2 && clean[clean.size() - 2] == '=') ++padding;
  for (std::size_t i = 0; i + padding < clean.size(); ++i)
    if (kValues[static_cast<unsigned char>(clean[i])] == kNotInAlphabet)
      return Error{"Base64 text holds a character outside its alphabet"};

  Bytes out;
  out.reserve(clean.size() / 4 * 3);
  for (std::size_t i = 0; i < clean.size(); i += 4) {
    std::uint32_t v = 0;
    for (std::size_t k = 0; k < 4; ++k) {
      const char c = clean[i + k];
      // kValues marks '=' as outside the alphabet, so its zero bits have to be supplied here.
      v = v << 6 | (c == '=' ? 0u : kValues[static_cast<unsigned char>(c)]);
    }
    out.push_back(static_cast<std::uint8_t>(v >> 16));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
    out.push_back(static_cast<std::uint8_t>(v));
  }
  // Each pad stands for one filler byte: "TQ==" yields 4D 00 00 and keeps 4D.
  out.resize(out.size() - padding);
  return out;
}

}  // namespace Crypto::Base64
