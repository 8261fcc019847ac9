#include "platform/physics/HandleTable.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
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
      ASSERT_EQ(table.Oldest(), live.empty() ? 0u : live.begin()->first);
    }
    const std::uint32_t span = live.empty() ? 0 : live.rbegin()->first - live.begin()->first + 1;
    ASSERT_LE(table.capacity(), 2 * span + 1);
  }
  EXPECT_GT(next, 10000u);  // far more handles issued than the table ever held
}

// A table that owns its records: each goes with its slot, whether dropped or left in the
// table when it goes, and the oldest live one is the one to take out next.
TEST(HandleTableTest, OwnedRecordsGoWithTheirSlots) {
  struct Counted {
    int* alive;
    explicit Counted(int* a) : alive(a) { ++*alive; }
    ~Counted() { --*alive; }
  };
  int alive = 0;
  {
    HandleTable<Counted, std::unique_ptr<Counted>> table;
    for (std::uint32_t h = 1; h <= 6; ++h) table.Put(h, std::make_unique<Counted>(&alive));
    EXPECT_EQ(alive, 6);
    table.Drop(1);
    table.Drop(3);
    EXPECT_EQ(alive, 4);
    EXPECT_EQ(table.Find(1), nullptr);
    EXPECT_EQ(table.Oldest(), 2u);
    table.Drop(2);
    EXPECT_EQ(table.Oldest(), 4u);
    ASSERT_NE(table.Find(4), nullptr);
    EXPECT_EQ(table.Find(4)->alive, &alive);
  }
  EXPECT_EQ(alive, 0);
}

}  // namespace
}  // namespace Engine
