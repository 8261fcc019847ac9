#pragma once
// A rider figure that animates while the registered vehicle carries a load
// (its `isBox` flag) and stands still otherwise, as after a crash.

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace Engine {
class Animator;
}

class Passenger : public Engine::Behaviour {
 public:
  Engine::Ref<Engine::Animator> animator;  // the figure's animator

  void Update() override;
};
