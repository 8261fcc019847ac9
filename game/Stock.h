#pragma once
// A money item of the stack. During unloading each item that meets a step
// lands on it, raises the stack point, and switches the step off.

#include "platform/engine/Behaviour.h"

namespace Engine {
class Collider;
}

class Stock : public Engine::Behaviour {
 public:
  void OnTriggerEnter(Engine::Collider& other) override;

  static constexpr float kStackRaise = 0.15f;  // the stack point rises this much per landing, units
  static constexpr float kLandHeight = 1.0f;   // a landed item sits this far above the step's origin
};
