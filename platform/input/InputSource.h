#pragma once

#include "platform/input/InputState.h"

namespace Engine {

/// Where the input of a run comes from: the live window, a scripted
/// timeline, or (with no source) nothing at all. Provided to the world by
/// app/ or a test: world.Provide<InputSource>(std::make_unique<...>()).
class InputSource {
 public:
  virtual ~InputSource() = default;
  /// Reports what happened since the last frame to `state`; `time` is the
  /// unscaled time of the frame about to run, in seconds (simulated in
  /// headless runs).
  virtual void Pump(InputState& state, double time) = 0;
};

}  // namespace Engine
