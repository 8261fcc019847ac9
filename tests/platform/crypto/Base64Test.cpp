#include "platform/crypto/Base64.h"

#include <gtest/gtest.h>

using namespace Crypto;

namespace {

std::vector<std::uint8_t> Of(std::string_view s) { return {s.begin(), s.end()}; }

}  // namespace

TEST(Base64, EncodesAndDecodesRfc4648Vectors) {
  const std::pair<const char*, const char*> cases[] = {
      {"", ""},         {"f", "Zg=="},       {"fo", "Zm8="},        {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}};
  for (auto [plain, text] : cases) {
    EXPECT_EQ(Base64::Encode(Of(plain)), text);
    auto back = Base64::Decode(text);
    ASSERT_TRUE(back) << text;
    EXPECT_EQ(back.value(), Of(plain));
  }
  // Both characters outside the letters and digits.
  const std::vector<std::uint8_t> high = {0xFB, 0xFF, 0xBF};
  EXPECT_EQ(Base64::Encode(high), "+/+/");
  EXPECT_EQ(Base64::Decode("+/+/").value(), high);
}

TEST(Base64, IgnoresWhitespaceAndRejectsMalformedText) {
  EXPECT_EQ(Base64::Decode("Zm9v\r\nYmFy\n").value(), Of("foobar"));
  EXPECT_EQ(Base64::Decode(" Zg = = ").value(), Of("f"));
  for (const char* bad : {"Zg=", "Zm9", "Zg==Zg==", "Z===", "====", "Zm9-", "Zm9v*A==", "Zm\x80v"})
    EXPECT_FALSE(Base64::Decode(bad)) << bad;
}
