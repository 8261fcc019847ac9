#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/System.h"
#include "platform/motion/Ease.h"
#include "platform/motion/LoopType.h"
#include "platform/motion/Tween.h"

namespace Engine {

// What a tween drives. Every member is called on the main thread during the tween
// phase; `apply` gets the eased progress, which the back and elastic easings take
// outside [0, 1].
struct TweenPlug {
  Ref<Trackable> target;                // killed silently once it is gone (may be empty)
  std::function<void()> capture;        // reads the start value
  std::function<void(float)> apply;     // writes the value for an eased progress
};

// Runs every tween of the world once a frame, after the per-frame rules and timed
// sequences. Tweens made during the walk start with the next frame's time step.
class TweenManager : public System {
 public:
  TweenManager();
  PhaseMask phases() const override { return PhaseBit(SystemPhase::AfterUpdate); }
  void Run(SystemPhase phase) override;

  // A new tween of `duration` seconds (0 completes on its first frame).
  Tween Create(TweenPlug plug, float duration);
  // Kills (without completing) every tween whose target is `target`; returns how many.
  int KillTweensOf(const Trackable& target);
  // Number of live tweens.
  int ActiveCount() const;

 private:
  friend class Tween;
  struct State {
    std::uint32_t generation = 1;
    bool active = false;
    TweenPlug plug;
    float duration = 0.0f;
    float delay = 0.0f;
    Ease ease = Ease::OutQuad;
    float overshoot = kDefaultOvershoot;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    bool realtime = false;
    bool paused = false;
    bool autoKill = true;
    bool targeted = false;  // made with a target, so it dies with it
    bool linked = false;
    Ref<Trackable> link;
    std::function<void()> onComplete;
    double elapsed = 0.0;  // since the start, delay included
    bool started = false;  // start value read
    bool finished = false; // last cycle done (kept when not auto-killed)
  };

  State* Find(const Tween& t);
  // Moves a tween to its place for the elapsed time; finishes it at the end.
  void Evaluate(std::uint32_t index);
  void Finish(std::uint32_t index);
  void Free(std::uint32_t index);
  bool Lost(const State& s) const;

  std::uint64_t serial_;
  std::vector<State> slots_;
  std::vector<std::uint32_t> free_;
  std::vector<std::uint32_t> freedDuringRun_;
  bool running_ = false;
};

}  // namespace Engine
