#pragma once

#include <cstdint>
#include <functional>

#include "platform/engine/Ref.h"
#include "platform/motion/Ease.h"
#include "platform/motion/LoopType.h"

namespace Engine {

class TweenManager;

// A handle to a running tween, made by the functions in Tweens.h. Copy it freely and
// keep it across frames: once the tween is killed or has completed (and auto-killed),
// every call on the handle does nothing and IsActive() is false. A default handle is
// inactive too.
//
// Settings are meant to be chained right after creation:
//   Tweens::Fade(image, 0, 0.3f).SetEase(Ease::OutBack).OnComplete([this] { ... });
// A tween starts on the frame it is made (after the per-frame rules) and reads its start
// value when its delay has passed. It ends, and is killed, when its loops are done.
class Tween {
 public:
  Tween() = default;

  // Easing of each cycle; out-quad unless set. `overshoot` shapes the back easings.
  Tween& SetEase(Ease ease, float overshoot = kDefaultOvershoot);
  // Number of cycles (-1: endless); each cycle restarts or goes back, by `type`.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  // Seconds to wait before the first cycle.
  Tween& SetDelay(float seconds);
  // true: advances in real time, ignoring the time scale; false: game time (the default).
  Tween& SetUpdate(bool realtime);
  // false keeps a completed tween alive, so it can be restarted.
  Tween& SetAutoKill(bool autoKill);
  // Kills the tween, without completing, when `owner` is destroyed.
  Tween& SetLink(const Trackable& owner);
  // Runs once when the last cycle ends (not when killed without completing).
  Tween& OnComplete(std::function<void()> callback);

  // Stops it where it stands; with `complete`, jumps to the end and runs the completion.
  void Kill(bool complete = false);
  // Jumps to the end and runs the completion.
  void Complete();
  // Halts and resumes; the tween keeps its place.
  void Pause();
  void Play();
  // Back to the start value and running again from the beginning (delay included).
  void Restart();

  bool IsActive() const;
  // Active, not paused, not finished.
  bool IsPlaying() const;

 private:
  friend class TweenManager;
  Tween(std::uint64_t owner, std::uint32_t index, std::uint32_t generation)
      : owner_(owner), index_(index), generation_(generation) {}
  TweenManager* Manager() const;

  std::uint64_t owner_ = 0;  // serial of the manager that made it
  std::uint32_t index_ = 0;
  std::uint32_t generation_ = 0;
};

}  // namespace Engine
