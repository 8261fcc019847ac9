#pragma once
// A clean-up volume: whatever enters it, its own object is removed.

#include "platform/engine/Behaviour.h"

class ColliderDestroy : public Engine::Behaviour {
 public:
  void OnTriggerEnter(Engine::Collider& other) override;
};
