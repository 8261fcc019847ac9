/*
 * Decodes byte sequences as UTF-8 and compares the text with the expected one: well-formed input
 * comes through unchanged, and each ill-formed part turns into U+FFFD.
 */
#include "platform/crypto/Utf8.h"

#include <gtest/gtest.h>

#include <string_view>

using namespace Crypto;

namespace {

std::vector<std::uint8_t> Of(std::string_view s) { return {s.begin(), s.end()}; }

constexpr const char* R = "\xEF\xBF\xBD";  // U+FFFD

}  // namespace

TEST(Utf8, ReplacesEachMaximalIllFormedPartWithOneReplacementCharacter) {
  struct Case {
    const char* what;
    std::string in, out;
  };
  // F0 9F 98 is a proper start cut short, so it counts as one part and gives one mark. In E0 80 AF
  // the 80 may not follow E0, so each byte is a part by itself and gives three. The literal before
  // "A" is split because A is a hex digit and would join the escape.
  const Case cases[] = {
      {"ascii", "Boy", "Boy"},
      {"two-byte letter", "Ren\xC3\xA9", "Ren\xC3\xA9"},
      {"four-byte emoji", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
      {"stray continuation", "a\x80z", std::string("a") + R + "z"},
      {"truncated at the end", "a\xE2\x82", std::string("a") + R},
      {"truncated before ascii", "\xE2\x82" "A", std::string(R) + "A"},
      {"truncated four-byte", "\xF0\x9F\x98", R},
      {"overlong two-byte", "\xC0\xAF", std::string(R) + R},
      {"overlong three-byte", "\xE0\x80\xAF", std::string(R) + R + R},
      {"surrogate", "\xED\xA0\x80", std::string(R) + R + R},
      {"above U+10FFFF", "\xF4\x90\x80\x80", std::string(R) + R + R + R},
      {"invalid byte", "\xFF", R},
      {"largest code point", "\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},
  };
  for (const Case& c : cases) EXPECT_EQ(Utf8::Decode(Of(c.in)), c.out) << c.what;
}
