/*
 * Tests CBC encryption with PKCS#7 padding over a Rijndael cipher: the lengths it gives, agreement
 * with OpenSSL on 16-byte blocks, and the input it must refuse. Keys, IVs and plain texts come
 * from seeded generators or constants, so a run repeats exactly. The padding test encrypts
 * hand-made blocks with the raw cipher, so that Decrypt meets padding bytes chosen by the test.
 */
#include "platform/crypto/CbcPkcs7.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <random>

#include "tests/platform/crypto/Hex.h"

using namespace Crypto;

namespace {

std::vector<std::uint8_t> Pattern(std::size_t n, int seed) {
  std::mt19937 rng(seed);
  std::vector<std::uint8_t> b(n);
  for (auto& x : b) x = static_cast<std::uint8_t>(rng());
  return b;
}

// The 32-byte key depends on the seed alone, so equal seeds give equal ciphers. Create's result is
// used without a check, so block must be a size Rijndael accepts.
Rijndael Cipher(std::size_t block, int seed = 1) {
  return *Rijndael::Create(Pattern(32, seed), block);
}

}  // namespace

TEST(CbcPkcs7, CipherTextLengthIsWholeBlocksWithAtLeastOneBytePadding) {
  const Rijndael c = Cipher(32);
  const auto iv = Pattern(32, 2);
  // Padding fills the open block, or adds a whole one when none is open: 31 bytes take one more to
  // make 32, while 32 bytes take another 32 and make 64.
  const std::pair<std::size_t, std::size_t> cases[] = {{0, 32}, {1, 32}, {31, 32},
                                                       {32, 64}, {33, 64}, {100, 128}};
  for (auto [plainLength, cipherLength] : cases) {
    const auto plain = Pattern(plainLength, 3);
    auto enc = CbcPkcs7::Encrypt(c, iv, plain);
    ASSERT_TRUE(enc);
    EXPECT_EQ(enc.value().size(), cipherLength) << "plain length " << plainLength;
    auto dec = CbcPkcs7::Decrypt(c, iv, enc.value());
    ASSERT_TRUE(dec) << dec.error().message;
    EXPECT_EQ(dec.value(), plain);
  }
}

TEST(CbcPkcs7, SixteenByteBlocksAgreeWithOpenSslAesCbc) {
  // Chaining and padding checked against an independent implementation.
  const auto key = Pattern(32, 4);
  const auto iv = Pattern(16, 5);
  const Rijndael c = *Rijndael::Create(key, 16);
  for (std::size_t n : {0u, 5u, 16u, 47u, 64u, 1000u}) {
    const auto plain = Pattern(n, static_cast<int>(n));
    // OpenSSL pads by at most 16 bytes, so n + 32 is room enough. Update writes the whole blocks
    // and Final the padded last one: for n = 5, len1 is 0 and len2 is 16.
    std::vector<std::uint8_t> expected(n + 32);
    int len1 = 0, len2 = 0;
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    ASSERT_EQ(EVP_EncryptInit_ex(ctx, EVP_aes_256_cbc(), nullptr, key.data(), iv.data()), 1);
    ASSERT_EQ(EVP_EncryptUpdate(ctx, expected.data(), &len1, plain.data(), static_cast<int>(n)), 1);
    ASSERT_EQ(EVP_EncryptFinal_ex(ctx, expected.data() + len1, &len2), 1);
    EVP_CIPHER_CTX_free(ctx);
    expected.resize(static_cast<std::size_t>(len1 + len2));

    auto enc = CbcPkcs7::Encrypt(c, iv, plain);
    ASSERT_TRUE(enc);
    EXPECT_EQ(enc.value(), expected) << "length " << n;
  }
}

TEST(CbcPkcs7, RejectsMalformedCipherText) {
  const Rijndael c = Cipher(32);
  const auto iv = Pattern(32, 6);
  // 40 bytes pad to 64, two whole blocks, so dropping one byte below leaves 63.
  const auto good = CbcPkcs7::Encrypt(c, iv, Pattern(40, 7)).value();

  EXPECT_FALSE(CbcPkcs7::Decrypt(c, iv, {}));                                  // no block
  EXPECT_FALSE(CbcPkcs7::Decrypt(c, iv, std::span(good).first(good.size() - 1)));  // not whole
  EXPECT_FALSE(CbcPkcs7::Decrypt(c, std::span(iv).first(16), good));           // short IV
  EXPECT_FALSE(CbcPkcs7::Encrypt(c, std::span(iv).first(16), good));

  // A different key leaves garbage padding.
  EXPECT_FALSE(CbcPkcs7::Decrypt(Cipher(32, 99), iv, good));
}

TEST(CbcPkcs7, ChecksEveryPaddingByte) {
  // Build single blocks whose decrypted tails are chosen, by encrypting them raw.
  const Rijndael c = Cipher(32);
  const std::vector<std::uint8_t> iv(32, 0);
  struct Case {
    const char* what;
    std::vector<std::uint8_t> tail;
    bool valid;
  };
  // The last byte gives the pad length n, from 1 to the block size of 32, and each of the last n
  // bytes must equal n. The tail {5, 2} claims two bytes of padding but the first of them is 5.
  const Case cases[] = {
      {"pad 2", {2, 2}, true},
      {"pad 2 with a wrong first byte", {5, 2}, false},
      {"pad 0", {0}, false},
      {"pad 33", {33}, false},
  };
  for (const Case& k : cases) {
    std::vector<std::uint8_t> block(32, 0xAA);
    std::copy(k.tail.begin(), k.tail.end(), block.end() - static_cast<long>(k.tail.size()));
    c.EncryptBlock(block.data(), block.data());  // the IV is zero, so this is CBC
    auto dec = CbcPkcs7::Decrypt(c, iv, block);
    EXPECT_EQ(dec.ok(), k.valid) << k.what;
  }
  // A block of thirty-two 32s is all padding, the longest allowed. It must decrypt to an empty
  // plain text and not count as a failure.
  std::vector<std::uint8_t> full(32, 32);
  c.EncryptBlock(full.data(), full.data());
  auto dec = CbcPkcs7::Decrypt(c, iv, full);
  ASSERT_TRUE(dec);
  EXPECT_TRUE(dec.value().empty());
}
