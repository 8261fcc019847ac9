#pragma once

#include <vector>

#include "platform/engine/LiveList.h"
#include "platform/engine/System.h"

namespace Engine {

class Object;
class ProceduralClip;

// Plays every live procedural clip once a frame, after the per-frame rules: clips of an
// enabled animator advance, and each object they move gets its rest pose plus the sum of
// its clips.
class AnimationSystem : public System {
 public:
  PhaseMask phases() const override { return PhaseBit(SystemPhase::AfterUpdate); }
  // After tweens and followers, so a clip's pose is relative to where they put things.
  int order() const override { return 50; }
  void Run(SystemPhase phase) override;

  void Add(ProceduralClip& c);
  void Remove(ProceduralClip& c);

 private:
  struct Playing {  // a clip that moves its object this frame
    Object* object;
    ProceduralClip* clip;
  };
  LiveList<ProceduralClip> clips_;
  std::vector<Playing> playing_;  // this frame's, reused
};

}  // namespace Engine
