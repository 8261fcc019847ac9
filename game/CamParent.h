#pragma once
// Marks the object that carries a level's camera rig.

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

class CamParent : public Engine::Behaviour {
 public:
  // The registered marker: the first live one wins; never cleared; nothing reads it.
  static Engine::Ref<CamParent> instance;

  void Awake() override;  // claims `instance`
};
