// The vertical virtualised list on real layout rectangles: pool size, the
// indices shown, and which entries hear about a new index.
#include <gtest/gtest.h>

#include "framework/ui/OptimizedScrollItem.h"
#include "framework/ui/OptimizedScrollViewY.h"
#include "platform/engine/Object.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/ui/RectTransform.h"
#include "tests/framework/ui/FrameworkUiFixture.h"

namespace FrameworkUiTest {

/// An entry that journals each index it is told to show.
class JournalItem : public Kestrane::OptimizedScrollItem {
 public:
  // Stays -1 until the entry is first told an index, so an entry that was never used cannot be
  // mistaken for index 0.
  int shown = -1;
  void OnVisible(int index) override {
    shown = index;
    Journal().push_back("visible " + std::to_string(index));
  }
};

/// A list of `count` entries set up before its first frame.
class JournalList : public Kestrane::OptimizedScrollViewY {
 public:
  // Filled from the scene file through the registered field, so it is set before Start passes it
  // to Init.
  int count = 0;
  void Start() override { Init(count); }
};

// The registered names are the ones the scene file uses as component types. Naming the base type
// lets the file set inherited fields such as rectTransform.
STACKWAY_REGISTER_TYPE(JournalItem, "Test::JournalItem") { type.Base<Kestrane::OptimizedScrollItem>(); }
STACKWAY_REGISTER_TYPE(JournalList, "Test::JournalList") {
  type.Base<Kestrane::OptimizedScrollViewY>().Field("count", &JournalList::count);
}

namespace {

class ScrollViewTest : public Fixture {
 protected:
  // Writes a scene with the count spliced into its text, loads it into a new world and steps once
  // so that Start builds the list. The returned reference lives only as long as that world.
  JournalList& Open(int count) {
    // The view is 500 units high and the template entry 100. Content starts with no height and is
    // anchored at the top, so entries run downwards at negative y.
    Write("scenes/List.json", R"({"objects": [{"name": "Canvas", "components": [{"type": "Engine::Canvas"}], "children": [
      {"name": "List", "components": [
         {"type": "Engine::RectTransform", "fields": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "sizeDelta": [600, 500]}},
         {"type": "Engine::ScrollRect", "fields": {"content": {"ref": "Canvas/List/Content"}, "horizontal": false}},
         {"type": "Test::JournalList", "fields": {"scroll": {"ref": "Canvas/List"}, "count": )" +
                                     std::to_string(count) + R"(,
            "itemTemplate": {"ref": "Canvas/List/Content/Item"}}}],
       "children": [{"name": "Content",
         "components": [{"type": "Engine::RectTransform", "fields": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 0]}}],
         "children": [{"name": "Item", "components": [
            {"type": "Engine::RectTransform", "fields": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 100]}},
            {"type": "Test::JournalItem", "fields": {"rectTransform": {"ref": "Canvas/List/Content/Item"}}}]}]}]}]}]})");
    world = std::make_unique<Engine::World>(Config());
    EXPECT_TRUE(world->LoadSceneNow("List"));
    world->Step();
    return *Engine::FindObjectOfType<JournalList>();
  }
  std::vector<std::string> Visible(int first, int last) const {
    std::vector<std::string> out;
    for (int i = first; i <= last; ++i) out.push_back("visible " + std::to_string(i));
    return out;
  }
  int ActiveEntries(JournalList& list) const {
    int n = 0;
    // Passing true includes inactive entries in the search; their own active flag then decides
    // whether they count.
    for (auto* item : list.GetComponentsInChildren<JournalItem>(true)) n += item->gameObject().activeSelf() ? 1 : 0;
    return n;
  }
};

TEST_F(ScrollViewTest, FiveHundredUnitsOfHundredUnitEntries) {
  JournalList& list = Open(40);
  // Seven entries serve all forty indices. Six are shown at the top, because index 5 begins at
  // 500, exactly on the lower edge, and the seventh is spare.
  EXPECT_EQ(list.PoolSize(), 7);
  EXPECT_EQ(list.GetComponentsInChildren<JournalItem>(true).size(), 7u);
  EXPECT_EQ(Journal(), Visible(0, 5));
  EXPECT_EQ(ActiveEntries(list), 6);
  // The content is as high as the full list, 40 entries of 100 units, although just seven entries
  // exist.
  EXPECT_EQ(list.scroll->content->sizeDelta().y, 4000.0f);

  Journal().clear();
  list.MoveTo(1);  // one entry down: only the new last index is told
  EXPECT_EQ(Journal(), Visible(6, 6));

  Journal().clear();
  // Indices 29 to 34 share nothing with the 1 to 6 shown before, so each of the six entries is
  // told a new index.
  list.MoveTo(29);
  EXPECT_EQ(Journal(), Visible(29, 34));
  for (auto* item : list.GetComponentsInChildren<JournalItem>(true)) {
    if (item->gameObject().activeSelf() && item->shown == 29) {
      EXPECT_EQ(item->RectTransform()->anchoredPosition().y, -2900.0f);
    }
  }
  EXPECT_EQ(list.FirstShown(), 29);

  Journal().clear();
  // A refresh goes back to the top and tells the entries again, whatever was shown before.
  list.Refresh();
  EXPECT_EQ(Journal(), Visible(0, 5));
}

TEST_F(ScrollViewTest, ShortAndEmptyLists) {
  JournalList& shortList = Open(3);
  EXPECT_EQ(Journal(), Visible(0, 2));
  EXPECT_EQ(ActiveEntries(shortList), 3);
  // This destroys the first list, so shortList must not be used from here on. The journal is
  // cleared separately because it outlives the world.
  world.reset();
  Journal().clear();

  JournalList& empty = Open(0);
  // The pool size follows from the view and entry heights, not from the count, so an empty list
  // still has seven entries, all hidden.
  EXPECT_EQ(empty.PoolSize(), 7);
  EXPECT_TRUE(Journal().empty());
  EXPECT_EQ(ActiveEntries(empty), 0);
  EXPECT_EQ(empty.scroll->content->sizeDelta().y, 0.0f);
  empty.MoveTo(3);
  EXPECT_TRUE(Journal().empty());
}

// A list that shrinks and is refreshed shows its new length only: no entry is
// left standing for an index past the end, whether the list was at its top,
// scrolled down, or emptied.
TEST_F(ScrollViewTest, RefreshAfterTheCountShrinksHidesEntriesPastTheEnd) {
  struct Case { int scrollTo, newCount, active; };
  // The row at 29 shrinks the list to 3 while it is scrolled far past the new end; the refresh
  // must land on indices 0 to 2.
  for (const Case& c : {Case{0, 3, 3}, Case{29, 3, 3}, Case{0, 1, 1}, Case{2, 0, 0}}) {
    SCOPED_TRACE(testing::Message() << "at " << c.scrollTo << ", shrunk to " << c.newCount);
    JournalList& list = Open(40);
    list.MoveTo(c.scrollTo);
    list.SetItemCount(c.newCount);
    list.Refresh();
    EXPECT_EQ(ActiveEntries(list), c.active);
    for (auto* item : list.GetComponentsInChildren<JournalItem>(true)) {
      if (item->gameObject().activeSelf()) {
        // The count of active entries alone could hide a stale one. An entry still showing index
        // 29 in a list of 3 fails here.
        EXPECT_LT(item->shown, c.newCount);
      }
    }
    world.reset();
  }
}

}  // namespace
}  // namespace FrameworkUiTest
