#pragma once
// Marks a step at the end of the route, where one money item lands.

#include "platform/engine/Behaviour.h"

class Step : public Engine::Behaviour {
 public:
  // Meeting anything changes nothing here; the stock item does the landing.
  void OnTriggerEnter(Engine::Collider& other) override;
};
