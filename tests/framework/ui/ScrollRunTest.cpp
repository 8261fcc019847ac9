// The virtualised list's bookkeeping against a fake pool of entries: which
// indices are shown where, and which entries are told about a new index.
#include "framework/ui/ScrollRun.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <vector>

namespace Kestrane {
namespace {

struct FakeEntry {
  float position = 0;
  bool active = false;
  int index = -1;
};

// A vertical list over a fake pool, laid out as the view lays its entries out.
class FakeList : public ScrollRun::Host {
 public:
  FakeList(float viewport, float itemSize, int itemCount) : viewport_(viewport), size_(itemSize) {
    const int pool = ScrollRun::PoolCount(viewport, itemSize);
    entries_.resize(pool);
    for (int i = 0; i < pool; ++i) entries_[i].position = -itemSize * i;
    run.ResetPool(pool);
    run.SetMaxVisible(ScrollRun::MaxVisibleFor(viewport, itemSize));
    run.SetItemCount(itemCount);
    run.ForceRebuild();
    ScrollTo(0);
  }

  void ScrollTo(float p) {
    run.Update(ScrollRun::IndexAt(p, size_), ScrollRun::IndexAt(p + viewport_, size_), -size_, *this);
  }

  float EntryPosition(int slot) const override { return entries_[slot].position; }
  void ShowEntry(int slot, float position, int index) override {
    entries_[slot] = {position, true, index};
    visible.push_back(index);
  }
  void HideEntry(int slot) override { entries_[slot].active = false; }

  // Shown indices from the head of the pool, in pool order.
  std::vector<int> ShownRun() const {
    std::vector<int> out;
    for (int slot : run.Slots())
      if (entries_[slot].active) out.push_back(entries_[slot].index);
    return out;
  }
  const FakeEntry& EntryShowing(int index) const {
    for (const auto& e : entries_)
      if (e.active && e.index == index) return e;
    static FakeEntry none;
    return none;
  }
  std::vector<int> Range(int a, int b) const {
    std::vector<int> out;
    for (int i = a; i <= b; ++i) out.push_back(i);
    return out;
  }

  ScrollRun run;
  std::vector<int> visible;  // OnVisible calls, in order
  std::vector<FakeEntry> entries_;

 private:
  float viewport_, size_;
};

TEST(ScrollRun, SizesOfPoolAndRecycleStep) {
  struct Case { float viewport, item; int pool, maxVisible; };
  for (const Case& c : std::vector<Case>{
           {500, 100, 7, 6}, {450, 100, 6, 5}, {550, 100, 8, 6}, {530, 100, 7, 6}, {99, 100, 3, 1},
           {500, 0, 0, 0}}) {
    SCOPED_TRACE(testing::Message() << c.viewport << "/" << c.item);
    EXPECT_EQ(ScrollRun::PoolCount(c.viewport, c.item), c.pool);
    EXPECT_EQ(ScrollRun::MaxVisibleFor(c.viewport, c.item), c.maxVisible);
  }
  EXPECT_EQ(ScrollRun::IndexAt(-50, 100), 0);  // truncation toward zero
  EXPECT_EQ(ScrollRun::IndexAt(-150, 100), -1);
  EXPECT_EQ(ScrollRun::IndexAt(599.9f, 100), 5);
}

TEST(ScrollRun, TopOfTheListShowsSixOfSevenAndOneScrollShowsOneMore) {
  FakeList list(500, 100, 40);
  EXPECT_EQ(list.run.Slots().size(), 7u);
  EXPECT_EQ(list.ShownRun(), list.Range(0, 5));  // index 5 starts at the lower edge
  EXPECT_EQ(list.visible, list.Range(0, 5));
  EXPECT_FLOAT_EQ(list.EntryShowing(5).position, -500);

  list.visible.clear();
  list.ScrollTo(100);
  EXPECT_EQ(list.visible, std::vector<int>{6});
  EXPECT_EQ(list.ShownRun(), list.Range(1, 6));
  EXPECT_FLOAT_EQ(list.EntryShowing(6).position, -600);
  EXPECT_EQ(list.run.Slots().back(), 0);  // the slot of index 0 went to the tail
  EXPECT_EQ(list.run.LastSlot(), 6);

  list.visible.clear();
  list.ScrollTo(150);  // within the same indices: nothing happens
  EXPECT_TRUE(list.visible.empty());
}

TEST(ScrollRun, FarJumpRebuildsAndBackToTopRebuildsFromZero) {
  FakeList list(500, 100, 40);
  list.visible.clear();
  list.ScrollTo(2900);  // MoveTo(29)
  EXPECT_EQ(list.visible, list.Range(29, 34));
  EXPECT_EQ(list.ShownRun(), list.Range(29, 34));
  EXPECT_FLOAT_EQ(list.EntryShowing(29).position, -2900);

  list.visible.clear();
  list.ScrollTo(0);
  EXPECT_EQ(list.visible, list.Range(0, 5));
  EXPECT_EQ(list.ShownRun(), list.Range(0, 5));
}

TEST(ScrollRun, ShortEmptyAndOvershotLists) {
  FakeList shortList(500, 100, 3);
  EXPECT_EQ(shortList.ShownRun(), shortList.Range(0, 2));
  shortList.ScrollTo(250);
  EXPECT_EQ(shortList.ShownRun(), shortList.Range(2, 2));

  FakeList empty(500, 100, 0);
  EXPECT_TRUE(empty.ShownRun().empty());
  empty.ScrollTo(300);
  EXPECT_TRUE(empty.visible.empty());

  FakeList list(500, 100, 10);
  list.ScrollTo(-120);  // elastic overshoot above the top
  EXPECT_EQ(list.ShownRun(), list.Range(0, 3));
  list.ScrollTo(900);  // and past the end
  EXPECT_EQ(list.ShownRun(), list.Range(9, 9));

  // A short list dragged past its end shows only its last entry; a quick drag back
  // to the top must not show entries past the new range.
  FakeList five(500, 100, 5);
  five.ScrollTo(410);
  EXPECT_EQ(five.ShownRun(), five.Range(4, 4));
  five.ScrollTo(-210);
  EXPECT_EQ(five.ShownRun(), five.Range(0, 2));
  five.ScrollTo(0);
  EXPECT_EQ(five.ShownRun(), five.Range(0, 4));
}

// Any walk of scroll positions keeps the shown run equal to the covered range,
// each index at its own position, with no index shown twice.
TEST(ScrollRun, RandomWalkKeepsTheRunInLine) {
  for (int count : {1, 5, 7, 40}) {
    FakeList list(500, 100, count);
    std::mt19937 rng(count);
    std::uniform_real_distribution<float> move(-700, 700);
    float p = 0;
    for (int step = 0; step < 400; ++step) {
      p = std::clamp(p + move(rng), -300.0f, count * 100.0f + 300.0f);
      list.ScrollTo(p);
      const int first = std::clamp(ScrollRun::IndexAt(p, 100), 0, count - 1);
      const int last = std::clamp(ScrollRun::IndexAt(p + 500, 100), 0, count - 1);
      SCOPED_TRACE(testing::Message() << "count " << count << " p " << p);
      ASSERT_EQ(list.ShownRun(), list.Range(first, last));
      for (int i = first; i <= last; ++i) ASSERT_FLOAT_EQ(list.EntryShowing(i).position, -100.0f * i);
    }
  }
}

}  // namespace
}  // namespace Kestrane
