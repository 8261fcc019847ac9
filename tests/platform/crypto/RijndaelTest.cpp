/*
 * Checks the Rijndael block cipher in three ways: against fixed known answers, against OpenSSL's
 * AES where the two overlap, and against key and block sizes it must refuse. Each cipher comes
 * from Rijndael::Create, which takes the key and the block size in bytes and gives an empty result
 * for a bad size, so the tests check it before use. Blocks are encrypted one at a time with no
 * chaining or padding, and decryption has to bring back the plaintext.
 */
#include "platform/crypto/Rijndael.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <random>

#include "tests/platform/crypto/Hex.h"

using namespace Crypto;
using CryptoTest::FromHex;
using CryptoTest::ToHex;

namespace {

// All values are hex text. The block size has no field of its own, because it follows from the
// length of plain; cipher must be equally long. The names give both sizes in bytes, so b20_k16 is
// a 20-byte block with a 16-byte key.
struct Vector {
  const char* name;
  const char* key;
  const char* plain;
  const char* cipher;
};

// Published known answers: Gladman's set for every block size with the keys
// 2b7e15... of growing length, NESSIE's Rijndael-256-256 set 1 vector 0, and the
// FIPS-197 appendix examples for the 16-byte block.
const Vector kVectors[] = {
    {"b32_k16", "2b7e151628aed2a6abf7158809cf4f3c",
     "3243f6a8885a308d313198a2e03707344a4093822299f31d0082efa98ec4e6c8",
     "7d15479076b69a46ffb3b3beae97ad8313f622f67fedb487de9f06b9ed9c8f19"},
    {"b32_k20", "2b7e151628aed2a6abf7158809cf4f3c762e7160",
     "3243f6a8885a308d313198a2e03707344a4093822299f31d0082efa98ec4e6c8",
     "514f93fb296b5ad16aa7df8b577abcbd484decacccc7fb1f18dc567309ceeffd"},
    {"b32_k24", "2b7e151628aed2a6abf7158809cf4f3c762e7160f38b4da5",
     "3243f6a8885a308d313198a2e03707344a4093822299f31d0082efa98ec4e6c8",
     "5d7101727bb25781bf6715b0e6955282b9610e23a43c2eb062699f0ebf5887b2"},
    {"b32_k28", "2b7e151628aed2a6abf7158809cf4f3c762e7160f38b4da56a784d90",
     "3243f6a8885a308d313198a2e03707344a4093822299f31d0082efa98ec4e6c8",
     "d56c5a63627432579e1dd308b2c8f157b40a4bfb56fea1377b25d3ed3d6dbf80"},
    {"b32_k32", "2b7e151628aed2a6abf7158809cf4f3c762e7160f38b4da56a784d9045190cfe",
     "3243f6a8885a308d313198a2e03707344a4093822299f31d0082efa98ec4e6c8",
     "a49406115dfb30a40418aafa4869b7c6a886ff31602a7dd19c889dc64f7e4e7a"},
    {"b32_k32_nessie", "8000000000000000000000000000000000000000000000000000000000000000",
     "0000000000000000000000000000000000000000000000000000000000000000",
     "e62abce069837b65309be4eda2c0e149fe56c07b7082d3287f592c4a4927a277"},
    {"b20_k16", "2b7e151628aed2a6abf7158809cf4f3c", "3243f6a8885a308d313198a2e03707344a409382",
     "16e73aec921314c29df905432bc8968ab64b1f51"},
    {"b24_k24", "2b7e151628aed2a6abf7158809cf4f3c762e7160f38b4da5",
     "3243f6a8885a308d313198a2e03707344a4093822299f31d",
     "725ae43b5f3161de806a7c93e0bca93c967ec1ae1b71e1cf"},
    {"b28_k32", "2b7e151628aed2a6abf7158809cf4f3c762e7160f38b4da56a784d9045190cfe",
     "3243f6a8885a308d313198a2e03707344a4093822299f31d0082efa9",
     "02fafc200176ed05deb8edb82a3555b0b10d47a388dfd59cab2f6c11"},
    {"b16_k16_fips", "000102030405060708090a0b0c0d0e0f", "00112233445566778899aabbccddeeff",
     "69c4e0d86a7b0430d8cdb78070b4c55a"},
    {"b16_k32_fips", "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f",
     "00112233445566778899aabbccddeeff", "8ea2b7ca516745bfeafc49904b496089"},
};

class RijndaelVectors : public testing::TestWithParam<Vector> {};


TEST_P(RijndaelVectors, EncryptsAndDecryptsThePublishedAnswer) {
  const Vector& v = GetParam();
  const auto key = FromHex(v.key);
  const auto plain = FromHex(v.plain);
  // The plaintext's length picks the block size: 64 hex digits make a 32-byte block, 40 make a
  // 20-byte one.
  auto cipher = Rijndael::Create(key, plain.size());
  ASSERT_TRUE(cipher);
  std::vector<std::uint8_t> out(plain.size());
  cipher->EncryptBlock(plain.data(), out.data());
  EXPECT_EQ(ToHex(out), v.cipher);
  // Decrypting onto the same buffer also checks that input and output may overlap completely.
  cipher->DecryptBlock(out.data(), out.data());
  EXPECT_EQ(out, plain);
}

// The entry's name becomes part of the test's name, so names in the table must be unique and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Published, RijndaelVectors, testing::ValuesIn(kVectors),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Rijndael, ThousandFoldEncryptionMatchesNessie) {
  // NESSIE's "iterated 1000 times" answer catches faults a single block can hide.
  const auto key = FromHex("8000000000000000000000000000000000000000000000000000000000000000");
  auto cipher = Rijndael::Create(key, 32);
  ASSERT_TRUE(cipher);
  // The round count is the larger of key and block length in 4-byte words, plus 6; here that is 8
  // + 6 = 14.
  EXPECT_EQ(cipher->rounds(), 14);
  std::vector<std::uint8_t> block(32, 0);
  // Each result is the next input, so one wrong bit in any round spreads through everything after
  // it. The same number of decryptions must then unwind the chain to the zero block.
  for (int i = 0; i < 1000; ++i) cipher->EncryptBlock(block.data(), block.data());
  EXPECT_EQ(ToHex(block), "16990d2f01f21a61678538bd10f1f231a1dcb8d4e73cddf6a33b5b5fa2368e14");
  for (int i = 0; i < 1000; ++i) cipher->DecryptBlock(block.data(), block.data());
  EXPECT_EQ(block, std::vector<std::uint8_t>(32, 0));
}

TEST(Rijndael, SixteenByteBlocksAgreeWithOpenSslAes) {
  // The 16-byte-block member is AES: a second, independent implementation to
  // compare against, over random keys of every AES size and random blocks.
  std::mt19937 rng(7);
  // The generator has a fixed seed, so a failing key and block come up again on the next run.
  auto randomBytes = [&](std::size_t n) {
    std::vector<std::uint8_t> b(n);
    for (auto& x : b) x = static_cast<std::uint8_t>(rng());
    return b;
  };
  const EVP_CIPHER* kinds[] = {EVP_aes_128_ecb(), EVP_aes_192_ecb(), EVP_aes_256_ecb()};
  for (int k = 0; k < 3; ++k) {
    for (int trial = 0; trial < 50; ++trial) {
      // Key lengths are 16, 24 and 32 bytes for k = 0, 1 and 2, and must stay in step with the
      // order of kinds.
      const auto key = randomBytes(16 + 8 * k);
      const auto plain = randomBytes(16);
      // There is room for one block more than needed. With padding off and exactly one full block
      // given, the update call writes all 16 bytes, so no final call is needed and the rest is cut
      // off before comparing.
      std::vector<std::uint8_t> expected(32);
      int len = 0;
      EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
      ASSERT_EQ(EVP_EncryptInit_ex(ctx, kinds[k], nullptr, key.data(), nullptr), 1);
      EVP_CIPHER_CTX_set_padding(ctx, 0);
      ASSERT_EQ(EVP_EncryptUpdate(ctx, expected.data(), &len, plain.data(), 16), 1);
      EVP_CIPHER_CTX_free(ctx);
      expected.resize(16);

      auto cipher = Rijndael::Create(key, 16);
      ASSERT_TRUE(cipher);
      std::vector<std::uint8_t> out(16);
      cipher->EncryptBlock(plain.data(), out.data());
      ASSERT_EQ(out, expected) << "key " << ToHex(key);
      cipher->DecryptBlock(out.data(), out.data());
      ASSERT_EQ(out, plain);
    }
  }
}

TEST(Rijndael, RefusesSizesOutsideTheDefinition) {
  // The parentheses give lengths, so these are zero-filled keys and only their size can decide the
  // outcome. 15, 18 and 34 are not multiples of 4, and 34 is also over the 32-byte limit.
  const std::vector<std::uint8_t> key32(32), key15(15), key34(34), key18(18);
  EXPECT_FALSE(Rijndael::Create(key15, 32));
  EXPECT_FALSE(Rijndael::Create(key34, 32));
  EXPECT_FALSE(Rijndael::Create(key18, 32));
  // Blocks must be 16 to 32 bytes in steps of 4: 12 is too short, 36 too long, and 30 in range but
  // off the step. The last check accepts the same key with a valid block, so the key was not the
  // reason for these refusals.
  EXPECT_FALSE(Rijndael::Create(key32, 12));
  EXPECT_FALSE(Rijndael::Create(key32, 36));
  EXPECT_FALSE(Rijndael::Create(key32, 30));
  EXPECT_TRUE(Rijndael::Create(key32, 32));
}

}  // namespace
