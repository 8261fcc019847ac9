#include "platform/crypto/Pbkdf2.h"

#include <gtest/gtest.h>

#include <string_view>

#include "tests/platform/crypto/Hex.h"

using namespace Crypto;

namespace {

std::span<const std::uint8_t> Span(std::string_view s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

}  // namespace

TEST(Pbkdf2, MatchesRfc6070) {
  using namespace std::string_view_literals;
  struct Case {
    std::string_view password, salt;
    int iterations;
    std::size_t length;
    const char* expected;
  };
  const Case cases[] = {
      {"password", "salt", 1, 20, "0c60c80f961f0e71f3a9b524af6012062fe037a6"},
      {"password", "salt", 2, 20, "ea6c014dc72d6f8ccd1ed92ace1d41f0d8de8957"},
      {"password", "salt", 4096, 20, "4b007901b765489abead49d926f721d065a429c1"},
      {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096, 25,
       "3d2eec4fe41c849b80c8d83662c0e44a8b291a964cf2f07038"},
      {"pass\0word"sv, "sa\0lt"sv, 4096, 16, "56fa6aa75548099dcc37d7f03425e0c3"},
  };
  for (const Case& c : cases) {
    auto key = Pbkdf2HmacSha1(Span(c.password), Span(c.salt), c.iterations, c.length);
    ASSERT_TRUE(key);
    EXPECT_EQ(CryptoTest::ToHex(key.value()), c.expected) << c.password << " x" << c.iterations;
  }
}

TEST(Pbkdf2, RefusesZeroIterationsOrLengthButAcceptsEmptyInputs) {
  EXPECT_FALSE(Pbkdf2HmacSha1(Span("p"), Span("s"), 0, 32));
  EXPECT_FALSE(Pbkdf2HmacSha1(Span("p"), Span("s"), 1, 0));
  auto key = Pbkdf2HmacSha1({}, {}, 1, 32);
  ASSERT_TRUE(key);
  EXPECT_EQ(key.value().size(), 32u);
}
