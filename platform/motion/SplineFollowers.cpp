/*
 * Hands one reading of the frame's delta time to the listed followers, which join when enabled and
 * leave when disabled.
 */
#include "platform/motion/SplineFollowers.h"

#include "platform/engine/Time.h"
#include "platform/motion/SplineFollower.h"

namespace Engine {

void SplineFollowers::Run(SystemPhase) {
  const float dt = Time::deltaTime();
  followers_.ForEach([dt](SplineFollower& f) { f.Advance(dt); });
}

void SplineFollowers::Add(SplineFollower& f) { followers_.Add(f); }

void SplineFollowers::Remove(SplineFollower& f) { followers_.Remove(f); }

}  // namespace Engine
