/*
 * Copies text byte by byte into a bounded, escaped form, then notes how many source bytes were
 * left out.
 */
#include "platform/engine/Printable.h"

namespace Engine {

std::string Printable(std::string_view text, std::size_t bound) {
  std::string out;
  out.reserve(std::min(text.size(), bound) + 8);
  std::size_t used = 0;  // bytes of `text` shown
  // The bound is tested before each byte, on the escaped length, so a last escape can pass it: 199
  // characters plus \x1b make 203.
  for (; used < text.size() && out.size() < bound; ++used) {
    const auto c = static_cast<unsigned char>(text[used]);
    switch (c) {
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '\0': out += "\\0"; break;
      default:
        if (c < 0x20 || c == 0x7f) {
          static constexpr char kHex[] = "0123456789abcdef";
          out += "\\x";
          out += kHex[c >> 4];
          out += kHex[c & 15];
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  // Never end inside a UTF-8 sequence: give back its leading bytes.
  while (used < text.size() && used > 0 && (static_cast<unsigned char>(text[used]) & 0xc0) == 0x80 &&
         !out.empty() && (static_cast<unsigned char>(out.back()) & 0x80)) {
    // One output byte matches one source byte here, as bytes from 0x80 up are copied unescaped.
    // With bound 1, a two-byte character is given back whole and counted as 2 more bytes.
    out.pop_back();
    --used;
  }
  if (used < text.size()) out += " ... (" + std::to_string(text.size() - used) + " more bytes)";
  return out;
}

}  // namespace Engine
