#include "platform/motion/TweenManager.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/FrameClock.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"

namespace Engine {
namespace {
std::uint64_t gNextSerial = 1;
}

TweenManager::TweenManager() : serial_(gNextSerial++) {}

bool TweenManager::Lost(const State& s) const {
  return (s.targeted && !s.plug.target) || (s.linked && !s.link);
}

Tween TweenManager::Create(TweenPlug plug, float duration) {
  std::uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  State& s = slots_[index];
  const std::uint32_t generation = s.generation;
  s = State{};
  s.generation = generation;
  s.active = true;
  s.targeted = static_cast<bool>(plug.target);
  s.plug = std::move(plug);
  s.duration = std::max(duration, 0.0f);
  return Tween(serial_, index, generation);
}

TweenManager::State* TweenManager::Find(const Tween& t) {
  if (t.owner_ != serial_ || t.index_ >= slots_.size()) return nullptr;
  State& s = slots_[t.index_];
  return s.active && s.generation == t.generation_ ? &s : nullptr;
}

void TweenManager::Free(std::uint32_t index) {
  State& s = slots_[index];
  if (!s.active) return;
  s.active = false;
  ++s.generation;
  s.plug = {};
  s.onComplete = nullptr;
  s.link = nullptr;
  // A slot freed during the walk is reused only after it, so no new tween is stepped
  // in the frame it is made.
  (running_ ? freedDuringRun_ : free_).push_back(index);
}

// Frame times are floats: a tween of 0.1 s at 100 frames a second must end on its tenth
// frame, not the eleventh, so ends and delays allow kTimeSlack of rounding.
void TweenManager::Evaluate(std::uint32_t index) {
  State& s = slots_[index];
  if (s.elapsed + kTimeSlack < s.delay) return;
  if (!s.started) {
    s.started = true;
    if (s.plug.capture) s.plug.capture();
  }
  const double t = s.elapsed - s.delay;
  const double d = s.duration;
  if (d <= 0.0 || (s.loops >= 0 && t + kTimeSlack >= d * std::max(s.loops, 1))) {
    Finish(index);
    return;
  }
  const double cycle = std::floor((t + kTimeSlack) / d);
  float p = static_cast<float>(std::max(t - cycle * d, 0.0) / d);
  if (s.loopType == LoopType::Yoyo && static_cast<long long>(cycle) % 2 == 1) p = 1.0f - p;
  if (s.plug.apply) s.plug.apply(Engine::Evaluate(s.ease, p, s.overshoot));
}

void TweenManager::Finish(std::uint32_t index) {
  State& s = slots_[index];
  if (!s.started) {
    s.started = true;
    if (s.plug.capture) s.plug.capture();
  }
  // A yoyo with an even number of cycles ends back at the start.
  const bool atStart = s.loopType == LoopType::Yoyo && s.loops > 0 && s.loops % 2 == 0;
  if (s.plug.apply) s.plug.apply(Engine::Evaluate(s.ease, atStart ? 0.0f : 1.0f, s.overshoot));
  s.finished = true;
  const std::uint32_t generation = s.generation;
  const std::function<void()> callback = s.onComplete;  // the slot may move or be reused
  if (callback) callback();
  State& after = slots_[index];
  // Unless the callback restarted or killed it.
  if (after.active && after.generation == generation && after.finished && after.autoKill) Free(index);
}

void TweenManager::Run(SystemPhase) {
  const float gameStep = Time::deltaTime();
  const float realStep = Time::unscaledDeltaTime();
  running_ = true;
  const std::size_t n = slots_.size();
  for (std::uint32_t i = 0; i < n; ++i) {
    State& s = slots_[i];
    if (!s.active) continue;
    if (Lost(s)) {
      Free(i);
      continue;
    }
    if (s.paused || s.finished) continue;
    s.elapsed += s.realtime ? realStep : gameStep;
    Evaluate(i);
  }
  running_ = false;
  free_.insert(free_.end(), freedDuringRun_.begin(), freedDuringRun_.end());
  freedDuringRun_.clear();
}

int TweenManager::KillTweensOf(const Trackable& target) {
  int killed = 0;
  for (std::uint32_t i = 0; i < slots_.size(); ++i) {
    if (slots_[i].active && slots_[i].plug.target.get() == &target) {
      Free(i);
      ++killed;
    }
  }
  return killed;
}

int TweenManager::ActiveCount() const {
  return static_cast<int>(std::count_if(slots_.begin(), slots_.end(), [](const State& s) { return s.active; }));
}

}  // namespace Engine
