/*
 * Checks SHA-1 against published digests and against OpenSSL, then one compression routine against
 * the other. Of hashes a message in one call, while a Sha1 object takes it in pieces through
 * Update and gives the digest from Final; the published digests exercise both routes.
 */
#include "platform/crypto/Sha1.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <random>
#include <string>
#include <vector>

#include "tests/platform/crypto/Hex.h"

using namespace Crypto;

namespace {

std::string HexOf(const Sha1::Digest& d) { return CryptoTest::ToHex({d.begin(), d.end()}); }

std::span<const std::uint8_t> Span(std::string_view s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

}  // namespace

TEST(Sha1, MatchesThePublishedDigests) {
  EXPECT_EQ(HexOf(Sha1::Of({})), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
  EXPECT_EQ(HexOf(Sha1::Of(Span("abc"))), "a9993e364706816aba3e25717850c26c9cd0d89d");
  EXPECT_EQ(HexOf(Sha1::Of(Span("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"))),
            "84983e441c3bd26ebaae4aa1f95129e5e54670f1");
  // A million 'a's, given in uneven pieces so the buffering is crossed every way.
  Sha1 hash;
  const std::string piece(997, 'a');
  std::size_t given = 0;
  // The piece length runs 1, 2, 3 up to 997 and then starts again at 1. Two full runs give 995006
  // bytes; the third stops at n = 100, where min cuts the piece to the 44 bytes still owed.
  for (std::size_t n = 1; given < 1000000; n = n % 997 + 1) {
    const std::size_t take = std::min(n, 1000000 - given);
    hash.Update(Span(std::string_view(piece).substr(0, take)));
    given += take;
  }
  EXPECT_EQ(HexOf(hash.Final()), "34aa973cd4c4daa4f61eeb2bdbad27316534016f");
}

TEST(Sha1, AgreesWithOpenSslAcrossLengthsAndBothCompressions) {
  std::mt19937 rng(5);
  // Lengths up to 299 cross the 64-byte block several times. They include 55 and 56, between which
  // the padding byte and the 8-byte length stop fitting into the same block.
  for (std::size_t length = 0; length < 300; ++length) {
    std::vector<std::uint8_t> message(length);
    for (auto& b : message) b = static_cast<std::uint8_t>(rng());
    unsigned char expected[20];
    unsigned int size = 0;
    ASSERT_EQ(EVP_Digest(message.data(), message.size(), expected, &size, EVP_sha1(), nullptr), 1);
    EXPECT_EQ(HexOf(Sha1::Of(message)), CryptoTest::ToHex({expected, expected + 20})) << length;
  }
  // The plain compression and the CPU's (where there is one) give the same state.
  for (int i = 0; i < 1000; ++i) {
    std::uint8_t block[64];
    for (auto& b : block) b = static_cast<std::uint8_t>(rng());
    Sha1::State start;
    for (auto& w : start) w = static_cast<std::uint32_t>(rng());
    // Each compression changes the state it is given, so both get their own copy of the same
    // start.
    Sha1::State plain = start, hardware = start;
    detail::Sha1CompressPortable(plain, block);
    // The skip leaves the test here, after the OpenSSL comparisons above have run.
    if (!detail::Sha1CompressHardware(hardware, block)) GTEST_SKIP() << "this CPU has no SHA instructions";
    ASSERT_EQ(plain, hardware) << i;
  }
}
