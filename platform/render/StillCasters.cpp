#include "platform/render/StillCasters.h"

#include <algorithm>
#include <functional>

namespace Engine {

bool StillCasters::Less(const Key& a, const Key& b) {
  if (a.mesh != b.mesh) return std::less<const GpuMesh*>()(a.mesh, b.mesh);
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r)
      if (a.model[c][r] != b.model[c][r]) return a.model[c][r] < b.model[c][r];
  return false;
}

void StillCasters::Forget() {
  kept_.clear();
  valid_ = false;
}

StillCasters::Split StillCasters::Sort(const std::vector<const DrawItem*>& casters, bool boxMoved) {
  struct Current {
    Key key;
    const DrawItem* item;
    int frames;
  };
  std::vector<Current> current;
  current.reserve(casters.size());
  for (const DrawItem* item : casters) current.push_back({{item->mesh, item->model}, item, 1});
  std::sort(current.begin(), current.end(), [](const Current& a, const Current& b) { return Less(a.key, b.key); });

  // How long each has been where it is: equal keys pair up one to one, so two
  // objects drawn alike at one place count as two.
  auto seen = seen_.begin();
  for (Current& c : current) {
    while (seen != seen_.end() && Less(seen->key, c.key)) ++seen;
    if (seen != seen_.end() && !Less(c.key, seen->key)) c.frames = (seen++)->frames + 1;
  }
  seen_.clear();
  for (const Current& c : current) seen_.push_back({c.key, c.frames});

  // What the kept map holds, found in this frame; what it holds but this
  // frame lacks makes it stale.
  Split split;
  bool stale = boxMoved || !valid_;
  int resting = 0;
  auto kept = kept_.begin();
  for (const Current& c : current) {
    while (kept != kept_.end() && Less(*kept, c.key)) {
      stale = true;
      ++kept;
    }
    if (kept != kept_.end() && !Less(c.key, *kept)) {
      ++kept;
      continue;
    }
    split.moving.push_back(c.item);
    resting += c.frames >= kStillFrames;
  }
  stale = stale || kept != kept_.end();
  if (!stale && resting < kRestingForRedraw) return split;

  split.redraw = true;
  split.moving.clear();
  kept_.clear();
  for (const Current& c : current) {
    if (c.frames >= kStillFrames) {
      kept_.push_back(c.key);
      split.still.push_back(c.item);
    } else {
      split.moving.push_back(c.item);
    }
  }
  valid_ = true;
  return split;
}

}  // namespace Engine
