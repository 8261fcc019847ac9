#include "platform/physics/HandleTable.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>

namespace Engine {
namespace {

// Records come and go in a random order, as bodies and colliders do over many levels: every
// handle finds its record while it lives and nothing after, and the table stays the size of
// the handles still live rather than of every handle ever issued.
TEST(HandleTableTest, FindsLiveRecordsAndStaysTheSizeOfTheLiveOnes) {
  HandleTable<int> table;
  std::map<std::uint32_t, int> live;
  int records[4] = {};
  std::mt19937 rng(7);
  std::uint32_t next = 0;
  for (int step = 0; step < 20000; ++step) {
    if (live.size() < 50 && rng() % 2) {
      const std::uint32_t h = ++next;
      next += rng() % 3;  // other kinds of record take handles from the same count
      live[h] = 0;
      table.Put(h, &records[h % 4]);
    } else if (!live.empty()) {
      // Mostly the oldest, as when a level unloads, sometimes any.
      auto it = rng() % 4 ? live.begin() : std::next(live.begin(), static_cast<long>(rng() % live.size()));
      table.Drop(it->first);
      live.erase(it);
    }
    if (step % 97 == 0) {
      for (std::uint32_t h = 0; h <= next + 1; ++h)
        ASSERT_EQ(table.Find(h), live.count(h) ? &records[h % 4] : nullptr) << "handle " << h;
    }
    const std::uint32_t span = live.empty() ? 0 : live.rbegin()->first - live.begin()->first + 1;
    ASSERT_LE(table.capacity(), 2 * span + 1);
  }
  EXPECT_GT(next, 10000u);  // far more handles issued than the table ever held
}

}  // namespace
}  // namespace Engine
