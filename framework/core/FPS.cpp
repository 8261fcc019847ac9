/*
 * Counts frames and real time in step, then writes their ratio and restarts both counts once a
 * second has gathered.
 */
#include "framework/core/FPS.h"

#include <cmath>

#include <fmt/format.h>

#include "platform/engine/Time.h"
#include "platform/engine/TypeRegistry.h"

namespace Kestrane {

STACKWAY_REGISTER_TYPE(FPS, "Kestrane::FPS") { type.Field("fpsText", &FPS::fpsText); }

void FPS::Update() {
  const float now = static_cast<float>(Engine::Time::realtimeSinceStartup());
  _seconds += now - _time;
  _time = now;
  ++_frames;
  if (_seconds < 1.0f) return;
  // Dividing by the time actually gathered corrects for overshoot: 61 frames in 1.05 s give 58.1,
  // shown as 59. The counts restart even without a label.
  if (fpsText) fpsText->setText(fmt::format("{:02}FPS", static_cast<int>(std::ceil(_frames / _seconds))));
  _seconds = 0.0f;
  _frames = 0;
}

}  // namespace Kestrane
