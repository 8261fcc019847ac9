/*
 * Tests PBKDF2 with HMAC-SHA1 in three ways: known answers, the limits of the accepted arguments,
 * and comparison with OpenSSL over a grid of password, salt and output lengths. The function's
 * result tests false when it refuses its arguments. The random input has a fixed seed, so a
 * failing combination comes up again on the next run.
 */
#include "platform/crypto/Pbkdf2.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <random>

#include <string_view>

#include "tests/platform/crypto/Hex.h"

using namespace Crypto;

namespace {

// Views the characters without copying them, so the text must outlive the span.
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
  // The sv suffix carries the full length, here 9 and 5 bytes. A plain literal would be measured
  // up to its first zero, leaving "pass" and "sa".
  const Case cases[] = {
      {"password", "salt", 1, 20, "0c0420aeb2698345cf5eac70bf2d83c965ad8ee6"},
      {"password", "salt", 2, 20, "ea600e44311f192490414fa62d3027f05da0c066"},
      {"password", "salt", 4096, 20, "4b26e5f19ecd8cad1b1bff6b7839d8b12183b633"},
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
  // 32 bytes take two SHA-1 outputs of 20, the second cut to 12.
  auto key = Pbkdf2HmacSha1({}, {}, 1, 32);
  ASSERT_TRUE(key);
  EXPECT_EQ(key.value().size(), 32u);
}

TEST(Pbkdf2, AgreesWithOpenSslForManyShapesOfInput) {
  // Passwords around and beyond the 64-byte HMAC block, salts of any length,
  // outputs spanning several 20-byte blocks.
  std::mt19937 rng(11);
  auto randomBytes = [&](std::size_t n) {
    std::vector<std::uint8_t> b(n);
    for (auto& x : b) x = static_cast<std::uint8_t>(rng());
    return b;
  };
  for (std::size_t passLength : {0u, 1u, 8u, 63u, 64u, 65u, 200u}) {
    for (std::size_t saltLength : {0u, 16u, 32u, 61u, 100u}) {
      const auto pass = randomBytes(passLength), salt = randomBytes(saltLength);
      // 1 cuts into the first 20-byte block, 20 fills it, 32 cuts the second, and 41 needs a third
      // for a single byte.
      for (std::size_t length : {1u, 20u, 32u, 41u}) {
        // Gives 1 to 40 iterations: 0 would be refused, and a low ceiling keeps the grid of 140
        // derivations quick.
        const int iterations = static_cast<int>(1 + rng() % 40);
        std::vector<std::uint8_t> expected(length);
        ASSERT_EQ(PKCS5_PBKDF2_HMAC_SHA1(reinterpret_cast<const char*>(pass.data()), static_cast<int>(pass.size()),
                                         salt.data(), static_cast<int>(salt.size()), iterations,
                                         static_cast<int>(length), expected.data()),
                  1);
        auto key = Pbkdf2HmacSha1(pass, salt, iterations, length);
        ASSERT_TRUE(key);
        EXPECT_EQ(key.value(), expected) << passLength << "/" << saltLength << "/" << length << " x" << iterations;
      }
    }
  }
}
