#pragma once
// The world's clock; read through Time (Time.h).

#include <algorithm>

namespace Engine {

/// Float time steps never add up exactly; a wait or a frame's end that is due
/// within this much counts as due.
inline constexpr double kTimeSlack = 1e-6;

class FrameClock {
 public:
  /// Starts the next frame, whose real step is `realStep` seconds.
  void BeginFrame(double realStep) {
    if (frameCount_ >= 0) {
      time_ += deltaTime_;
      unscaledTime_ += unscaledDeltaTime_;
      realtime_ += unscaledDeltaTime_;
    }
    ++frameCount_;
    unscaledDeltaTime_ = std::clamp(realStep, 0.0, maximumDeltaTime_);
    deltaTime_ = unscaledDeltaTime_ * timeScale_;
    smoothDeltaTime_ = frameCount_ == 0 ? deltaTime_ : smoothDeltaTime_ + (deltaTime_ - smoothDeltaTime_) * 0.2;
  }
  /// True while another physics tick is due: the ticks catch up to this frame's
  /// game time and never pass it, so what a contact handler asks for at its tick's
  /// time ends no later than the same request made in this frame's per-frame rules.
  bool NextTickDue() const { return fixedTime_ + fixedDeltaTime_ <= time_ + 1e-9; }
  void BeginTick() {
    fixedTime_ += fixedDeltaTime_;
    inTick_ = true;
  }
  void EndTick() { inTick_ = false; }

  double time() const { return inTick_ ? fixedTime_ : time_; }
  double frameStartTime() const { return time_; }
  double deltaTime() const { return inTick_ ? fixedDeltaTime_ : deltaTime_; }
  double frameDeltaTime() const { return deltaTime_; }
  double unscaledDeltaTime() const { return unscaledDeltaTime_; }
  double unscaledTime() const { return unscaledTime_; }
  double smoothDeltaTime() const { return smoothDeltaTime_; }
  double fixedDeltaTime() const { return fixedDeltaTime_; }
  double fixedTime() const { return fixedTime_; }
  double realtime() const { return realtime_; }
  double maximumDeltaTime() const { return maximumDeltaTime_; }
  /// Frames begun, from 0; -1 before the first.
  int frameCount() const { return frameCount_; }
  double timeScale() const { return timeScale_; }
  void setTimeScale(double s) { timeScale_ = std::max(0.0, s); }
  /// Game and real time that have passed at the end of the current frame.
  double elapsedAtFrameEnd() const { return frameCount_ < 0 ? 0 : time_ + deltaTime_; }

 private:
  double time_ = 0, deltaTime_ = 0, unscaledDeltaTime_ = 0, unscaledTime_ = 0, smoothDeltaTime_ = 0;
  double realtime_ = 0, fixedTime_ = 0, timeScale_ = 1;
  double fixedDeltaTime_ = 0.02, maximumDeltaTime_ = 1.0 / 3.0;
  int frameCount_ = -1;
  bool inTick_ = false;
};

}  // namespace Engine
