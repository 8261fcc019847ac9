/*
 * Start merges a pulse into the remaining time and strength; Run then works in two halves per
 * frame. The late phase saves the camera's position and adds an offset, and the end-of-frame phase
 * puts it back and counts the time down.
 */
#include "platform/android/VibrationShake.h"

#include <algorithm>
#include <cmath>

#include "platform/android/Vibration.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"

namespace Android {

VibrationShake::VibrationShake(Engine::World& world) : _enabled(!world.config().headless) {}

void VibrationShake::Start(const VibrationPulse& pulse) {
  // Overlapping pulses take the larger value of each, not the sum: 400 ms at default strength,
  // then 40 ms at 255, gives 0.4 s at full strength.
  _remaining = std::max(_remaining, static_cast<float>(pulse.milliseconds) / 1000.0f);
  const float strength = pulse.amplitude < 0 ? 0.6f : static_cast<float>(pulse.amplitude) / 255.0f;
  _strength = std::max(_strength, strength);
}

void VibrationShake::Run(Engine::SystemPhase phase) {
  if (phase == Engine::SystemPhase::EndOfFrame) {
    if (_moved) _moved->setLocalPosition(_restore);  // exactly where it was, no float drift
    _moved = nullptr;
    // Unscaled time, so a shake also ends while the game's time is stopped.
    _remaining -= Engine::Time::unscaledDeltaTime();
    if (_remaining <= 0.0f) _remaining = _strength = 0.0f;
    return;
  }
  if (!_enabled || _remaining <= 0.0f) return;
  Engine::Camera* camera = Engine::Camera::main();
  if (!camera) return;
  // A fixed wobble from the frame number: fast, irregular enough, and repeatable.
  const float f = static_cast<float>(Engine::Time::frameCount());
  const float size = kMaxOffset * _strength;
  const Engine::Vector3 offset(std::sin(f * 2.7f), std::sin(f * 3.9f + 1.3f), 0.0f);
  // Remembered so the restore reaches this same transform even if the main camera changes
  // meanwhile.
  _moved = &camera->transform();
  _restore = _moved->localPosition();
  _moved->setLocalPosition(_restore + offset * size);
}

}  // namespace Android
