#include "platform/motion/SplineFollowers.h"

#include <algorithm>

#include "platform/engine/Time.h"
#include "platform/motion/SplineFollower.h"

namespace Engine {

void SplineFollowers::Run(SystemPhase) {
  const float dt = Time::deltaTime();
  // Followers that become live during the walk move from the next frame on.
  const std::size_t n = followers_.size();
  for (std::size_t i = 0; i < n && i < followers_.size(); ++i) {
    if (SplineFollower* f = followers_[i].get()) f->Advance(dt);
  }
  std::erase_if(followers_, [](const Ref<SplineFollower>& f) { return !f; });
}

void SplineFollowers::Add(SplineFollower& f) {
  if (std::none_of(followers_.begin(), followers_.end(), [&](const auto& r) { return r.get() == &f; }))
    followers_.emplace_back(&f);
}

void SplineFollowers::Remove(SplineFollower& f) {
  // Left as a hole during a walk: cleared at its end.
  for (auto& r : followers_)
    if (r.get() == &f) r = nullptr;
}

}  // namespace Engine
