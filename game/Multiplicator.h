#pragma once
// A marker volume that level data may place; it registers itself and reacts to nothing.

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

class Multiplicator : public Engine::Behaviour {
 public:
  // The first live marker; nothing reads it; never cleared.
  static Engine::Ref<Multiplicator> instance;

  void Awake() override;  // claims `instance`
  void OnTriggerEnter(Engine::Collider& other) override;
};
