/*
 * Checks Base64 in both directions: against fixed pairs of plain and encoded text, against
 * malformed text that must be refused, and against OpenSSL over random bytes of every length from
 * 0 to 99. Decode hands back a result that tests false when the text is refused.
 */
#include "platform/crypto/Base64.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <random>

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
  // The 24 bits split into the sixes 62, 63, 62, 63, which are '+' and '/' in turn.
  EXPECT_EQ(Base64::Encode(high), "+/+/");
  EXPECT_EQ(Base64::Decode("+/+/").value(), high);
}

TEST(Base64, IgnoresWhitespaceAndRejectsMalformedText) {
  EXPECT_EQ(Base64::Decode("Zm9v\r\nYmFy\n").value(), Of("foobar"));
  EXPECT_EQ(Base64::Decode(" Zg = = ").value(), Of("f"));
  for (const char* bad : {"Zg=", "Zm9", "Zg==Zg==", "Z===", "====", "Zm9-", "Zm9v*A==", "Zm\x80v"})
    EXPECT_FALSE(Base64::Decode(bad)) << bad;
}

TEST(Base64, AgreesWithOpenSslOnEveryLengthAndNonCanonicalPadding) {
  std::mt19937 rng(3);
  for (std::size_t length = 0; length < 100; ++length) {
    std::vector<std::uint8_t> bytes(length);
    for (auto& b : bytes) b = static_cast<std::uint8_t>(rng());
    // EVP_EncodeBlock writes four characters for each started group of three bytes and a closing
    // zero, hence the extra 1. It returns the length without that zero, and the resize trims to
    // it: 4 bytes reserve 9 characters and keep 8.
    std::string expected((length + 2) / 3 * 4 + 1, '\0');
    expected.resize(static_cast<std::size_t>(
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(expected.data()), bytes.data(), static_cast<int>(length))));
    EXPECT_EQ(Base64::Encode(bytes), expected) << length;
    EXPECT_EQ(Base64::Decode(expected).value(), bytes) << length;
  }
  // Bits left over beside the padding are dropped, as OpenSSL drops them.
  EXPECT_EQ(Base64::Decode("Zh==").value(), Of("f"));
  // The 9 stands for 61, or 111101. Its last two bits belong to no whole byte, so it reads like
  // the 8 of "Zm8=", 111100.
  EXPECT_EQ(Base64::Decode("Zm9=").value(), Of("fo"));
}
