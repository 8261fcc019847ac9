#include "platform/physics/BulletAllocation.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include <LinearMath/btAlignedAllocator.h>

namespace Engine::BulletDetail {
namespace {

// Bullet's requests as it makes them: its tree nodes, proxies and collision objects at 16,
// a few larger alignments, and sizes that are no multiple of the alignment.
TEST(BulletAllocationTest, BlocksAreAlignedZeroedAndWholeForEveryRequest) {
  struct Case {
    std::size_t size;
    int alignment;
  };
  const Case cases[] = {{1, 16}, {56, 16}, {88, 16}, {376, 16}, {4096, 16}, {0, 16},
                        {24, 8},  {8, 1},   {100, 32}, {1, 64},   {200, 64},  {1000, 128}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.size << " bytes at " << c.alignment);
    auto* block = static_cast<unsigned char*>(AllocateAligned(c.size, c.alignment));
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % static_cast<std::uintptr_t>(c.alignment), 0u);
    for (std::size_t i = 0; i < c.size; ++i) ASSERT_EQ(block[i], 0) << "byte " << i;
    std::memset(block, 0xAB, c.size);  // the whole block is the caller's (the sanitizers check)
    FreeAligned(block);
  }
  FreeAligned(nullptr);
}

// The physics has handed them to Bullet: a block Bullet makes is one the heap made, with
// no pointer of Bullet's own in front of it, so these free it.
TEST(BulletAllocationTest, BulletMakesItsBlocksWithThem) {
  void* block = btAlignedAlloc(56, 16);
  ASSERT_NE(block, nullptr);
  FreeAligned(block);
}

}  // namespace
}  // namespace Engine::BulletDetail
