// Which shadow casters count as still, frame by frame: only the sorting, no GL.

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/StillCasters.h"

namespace Engine {
namespace {

const GpuMesh* const kMesh = reinterpret_cast<const GpuMesh*>(16);  // only compared, never used

DrawItem At(float x) { return {kMesh, glm::translate(glm::mat4(1.0f), glm::vec3(x, 0, 0))}; }

std::vector<const DrawItem*> All(const std::vector<DrawItem>& items) {
  std::vector<const DrawItem*> out;
  for (const DrawItem& item : items) out.push_back(&item);
  return out;
}

// Plays `frames` frames of the same casters, and returns the last Sort.
StillCasters::Split Stand(StillCasters& still, const std::vector<DrawItem>& items, int frames) {
  StillCasters::Split split;
  for (int f = 0; f < frames; ++f) split = still.Sort(All(items), false);
  return split;
}

TEST(StillCasters, KeepsWhatStoodAndRedrawsWhenAKeptOneMovesOrGoes) {
  std::vector<DrawItem> items;
  for (int i = 0; i < StillCasters::kRestingForRedraw; ++i) items.push_back(At(static_cast<float>(i)));
  items.push_back(At(0.0f));  // a second object drawn alike at the same place
  StillCasters still;

  EXPECT_TRUE(still.Sort(All(items), false).redraw);  // nothing kept yet: an empty map
  StillCasters::Split split = Stand(still, items, StillCasters::kStillFrames - 2);
  EXPECT_FALSE(split.redraw);
  EXPECT_EQ(split.moving.size(), items.size());
  split = still.Sort(All(items), false);  // all have now stood long enough
  ASSERT_TRUE(split.redraw);
  EXPECT_EQ(split.still.size(), items.size());
  EXPECT_TRUE(split.moving.empty());
  split = still.Sort(All(items), false);
  EXPECT_FALSE(split.redraw);
  EXPECT_TRUE(split.moving.empty());

  struct Case {
    const char* name;
    void (*change)(std::vector<DrawItem>&);
  };
  const Case cases[] = {
      {"one moves", [](std::vector<DrawItem>& v) { v[3] = At(40.0f); }},
      {"one goes", [](std::vector<DrawItem>& v) { v.erase(v.begin() + 3); }},
      {"one of two alike goes", [](std::vector<DrawItem>& v) { v.pop_back(); }},
  };
  for (const Case& c : cases) {
    StillCasters fresh;
    Stand(fresh, items, StillCasters::kStillFrames + 1);
    std::vector<DrawItem> changed = items;
    c.change(changed);
    EXPECT_TRUE(fresh.Sort(All(changed), false).redraw) << c.name;
  }
  // The box moving redraws too; one new caster is drawn as moving, without a redraw.
  EXPECT_TRUE(still.Sort(All(items), true).redraw);
  std::vector<DrawItem> more = items;
  more.push_back(At(50.0f));
  split = still.Sort(All(more), false);
  EXPECT_FALSE(split.redraw);
  ASSERT_EQ(split.moving.size(), 1u);
  EXPECT_EQ(split.moving[0], &more.back());
}

TEST(StillCasters, FewCastersComingToRestWaitForTheNextRedraw) {
  std::vector<DrawItem> items;
  for (int i = 0; i < 3 * StillCasters::kRestingForRedraw; ++i) items.push_back(At(static_cast<float>(i)));
  StillCasters still;
  Stand(still, items, StillCasters::kStillFrames + 1);
  // Three move (the map is drawn again without them) and stop: they are drawn
  // as moving until something else makes the map be drawn again.
  std::vector<DrawItem> stopped = items;
  for (int i = 0; i < 3; ++i) stopped[i] = At(100.0f + static_cast<float>(i));
  EXPECT_TRUE(still.Sort(All(stopped), false).redraw);
  StillCasters::Split split = Stand(still, stopped, 2 * StillCasters::kStillFrames);
  EXPECT_FALSE(split.redraw);
  EXPECT_EQ(split.moving.size(), 3u);
  split = still.Sort(All(stopped), true);
  EXPECT_TRUE(split.redraw);
  EXPECT_EQ(split.still.size(), stopped.size());
}

}  // namespace
}  // namespace Engine
