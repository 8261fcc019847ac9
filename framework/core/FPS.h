#pragma once
// A frame-rate readout: once a second of real time has gathered, the label
// shows the frames per second of that stretch, rounded up, with at least two
// digits ("07FPS", "60FPS").

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Text.h"

namespace Kestrane {

class FPS : public Engine::Behaviour {
 public:
  /// The label to write to; set in the scene. Without one nothing is shown.
  Engine::Ref<Engine::Text> fpsText;

  void Update() override;

 private:
  float _time = 0.0f;     // real time of the previous frame, seconds
  float _seconds = 0.0f;  // real time gathered since the last readout
  int _frames = 0;        // frames counted since the last readout
};

}  // namespace Kestrane
