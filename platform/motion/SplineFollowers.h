#pragma once

#include "platform/engine/LiveList.h"
#include "platform/engine/System.h"

namespace Engine {

class SplineFollower;

// Moves every live spline follower once a frame, after the per-frame rules and timed
// sequences, in the order they became live.
class SplineFollowers : public System {
 public:
  PhaseMask phases() const override { return PhaseBit(SystemPhase::AfterUpdate); }
  // Before tweens and animation, which may read where followers put things.
  int order() const override { return -100; }
  void Run(SystemPhase phase) override;

  void Add(SplineFollower& f);
  void Remove(SplineFollower& f);

 private:
  LiveList<SplineFollower> followers_;
};

}  // namespace Engine
