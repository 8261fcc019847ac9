#pragma once

#include "platform/input/InputSource.h"
#include "platform/input/InputTimeline.h"

namespace Engine {

/// Replays a scripted timeline (`--input FILE`) as the run's input.
class TimelineInputSource : public InputSource {
 public:
  explicit TimelineInputSource(InputTimeline timeline) : timeline_(std::move(timeline)) {}
  void Pump(InputState& state, double time) override { timeline_.Feed(time, state); }
  const InputTimeline& timeline() const { return timeline_; }

 private:
  InputTimeline timeline_;
};

}  // namespace Engine
