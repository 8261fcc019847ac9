#include "framework/data/Security.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/crypto/Base64.h"

using Kestrane::Security;

namespace {

constexpr const char* kPass = "Velo7305";

// A save made by a second, independent Rijndael-256 implementation (libmcrypt),
// with Python's PBKDF2 and Base64, salt 00..1f and IV 64..83: what another
// installation of the game writes.
constexpr const char* kForeignRecord =
    "{\"nCoins\":1250,\"level\":7,\"playCount\":19,\"firstTime\":\"12/18/2023 09:41:07\","
    "\"skins\":[\"Boy\",\"Zo\xC3\xAB\",\"\xE6\x97\xA5\xE6\x9C\xAC\"],\"currentSkin\":1}";

std::string ReadFixture(const std::string& name) {
  std::ifstream in(std::string(STACKWAY_TEST_FIXTURES) + "/data/" + name, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::size_t DecodedLength(const std::string& text) {
  return Crypto::Base64::Decode(text).value().size();
}

}  // namespace

TEST(Security, OutputHasSaltIvAndWholePaddedBlocks) {
  struct Case {
    std::string plain;
    std::size_t bytes, chars;
  };
  const Case cases[] = {
      {"", 96, 128},                                 // salt, IV, one block of padding
      {std::string(31, 'x'), 96, 128},
      {std::string(32, 'x'), 128, 172},              // two cipher blocks
      {std::string(100, 'x'), 64 + 128, 256},
  };
  for (const Case& c : cases) {
    auto enc = Security::Encrypt(c.plain, kPass);
    ASSERT_TRUE(enc);
    EXPECT_EQ(enc.value().size(), c.chars) << c.plain.size();
    EXPECT_EQ(DecodedLength(enc.value()), c.bytes) << c.plain.size();
    EXPECT_EQ(Security::Decrypt(enc.value(), kPass).value(), c.plain);
  }
}

TEST(Security, SameTextTwiceGivesDifferentOutputsThatBothDecrypt) {
  const std::string text = "{\"level\":3}";
  auto a = Security::Encrypt(text, kPass), b = Security::Encrypt(text, kPass);
  ASSERT_TRUE(a && b);
  EXPECT_NE(a.value(), b.value());
  EXPECT_EQ(Security::Decrypt(a.value(), kPass).value(), text);
  EXPECT_EQ(Security::Decrypt(b.value(), kPass).value(), text);
}

TEST(Security, NonAsciiTextSurvivesARoundTrip) {
  const std::string text = "Zo\xC3\xAB \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x9A\x97 Ren\xC3\xA9";
  EXPECT_EQ(Security::Decrypt(Security::Encrypt(text, kPass).value(), kPass).value(), text);
}

TEST(Security, WrongPassPhraseDoesNotGiveTheTextBack) {
  const std::string text = "{\"nCoins\":10}";
  for (int i = 0; i < 20; ++i) {
    auto enc = Security::Encrypt(text, kPass).value();
    auto dec = Security::Decrypt(enc, "Velo7306");
    // Almost always a padding error; by chance (about 1 in 256) some other text.
    if (dec) {
      EXPECT_NE(dec.value(), text);
    }
  }
}

TEST(Security, RejectsMalformedInput) {
  // Fixed salt and IV, so the damaged text's fate is fixed too (a random one
  // would, once in 256 runs, decrypt to a valid padding by chance).
  const Crypto::Bytes salt(32, 7), iv(32, 9);
  const std::string good = Security::EncryptWith("abc", kPass, salt, iv).value();
  const Crypto::Bytes raw = Crypto::Base64::Decode(good).value();
  const auto encode = [](const Crypto::Bytes& b) { return Crypto::Base64::Encode(b); };
  Crypto::Bytes damaged = raw;
  damaged[damaged.size() - 1] ^= 0x5A;
  const std::pair<const char*, std::string> cases[] = {
      {"not Base64", "not base64!"},
      {"empty", ""},
      {"salt and IV only", encode(Crypto::Bytes(raw.begin(), raw.begin() + 64))},
      {"part of a block", encode(Crypto::Bytes(raw.begin(), raw.end() - 1))},
      {"damaged last block", encode(damaged)},
  };
  for (const auto& [what, text] : cases) EXPECT_FALSE(Security::Decrypt(text, kPass)) << what;
}

TEST(Security, ReadsAndWritesTheSaveOfAnotherImplementationByteForByte) {
  const std::string foreign = ReadFixture("foreign-save.dat");
  ASSERT_FALSE(foreign.empty());
  EXPECT_EQ(Security::Decrypt(foreign, kPass).value(), kForeignRecord);

  Crypto::Bytes salt(32), iv(32);
  for (int i = 0; i < 32; ++i) {
    salt[i] = static_cast<std::uint8_t>(i);
    iv[i] = static_cast<std::uint8_t>(100 + i);
  }
  EXPECT_EQ(Security::EncryptWith(kForeignRecord, kPass, salt, iv).value(), foreign);
}
