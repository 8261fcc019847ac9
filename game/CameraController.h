#pragma once
// A smoothed chase camera: it eases towards a point 25 units behind its
// target along world Z, keeping its own height, and lags by about `smoothTime`.

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace Engine {
class Transform;
}

class CameraController : public Engine::Behaviour {
 public:
  Engine::Ref<Engine::Transform> target;  // what the camera chases
  float smoothTime = 0.3f;                // seconds the camera takes, roughly, to catch up

  // How far behind the target the camera settles, world units along Z.
  static constexpr float kDistanceBehind = 25.0f;

  void Update() override;  // one chase step

 private:
  Engine::Vector3 velocity{0, 0, 0};  // carried by the smoothing, units/s
};
