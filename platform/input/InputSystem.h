#pragma once

#include "platform/engine/System.h"
#include "platform/input/InputState.h"

namespace Engine {

class World;

/// Samples input once per frame, before the per-frame rules: the world's
/// InputSource (if one was provided) reports its events, then the state
/// moves on by one frame. The static Input API reads the state it keeps.
class InputSystem : public System {
 public:
  explicit InputSystem(World& world) : world_(world) {}
  PhaseMask phases() const override { return PhaseBit(SystemPhase::SamplingInput); }
  int order() const override { return -100; }  // before anything that reads input
  void Run(SystemPhase phase) override;

  InputState& state() { return state_; }
  const InputState& state() const { return state_; }

 private:
  World& world_;
  InputState state_;
};

}  // namespace Engine
