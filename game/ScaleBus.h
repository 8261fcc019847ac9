#pragma once
// The bus doors: they open while the bus stands in a pick-up zone and close
// once it has left one, through the booleans "OpenDoor", "CloseDoor" and
// "UpDoor" of the animator on the bus body.

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace Engine {
class Animator;
}

class BusController;

class ScaleBus : public Engine::Behaviour {
 public:
  Engine::Ref<BusController> busController;  // of the object named "BusController"; not read afterwards
  Engine::Ref<Engine::Animator> animDoor;     // the animator on its object

  void Start() override;   // finds `busController`, takes `animDoor`
  void Update() override;  // the door rule
  // Stops the closing ("CloseDoor" = false); for animation events of the level data.
  void PositionDoor();
};
