/*
 * Draws two 32-byte random buffers, expects them to differ, and expects a draw of zero bytes to
 * succeed.
 */
#include "platform/crypto/SecureRandom.h"

#include <gtest/gtest.h>

using namespace Crypto;

TEST(SecureRandom, DrawsFreshBytesOfTheAskedLength) {
  auto a = SecureRandom::Draw(32);
  auto b = SecureRandom::Draw(32);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a.value().size(), 32u);
  EXPECT_NE(a.value(), b.value());  // equal by chance once in 2^256
  EXPECT_TRUE(SecureRandom::Draw(0));
}
