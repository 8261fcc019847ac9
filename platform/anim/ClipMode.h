#pragma once

#include "platform/engine/EnumValues.h"

namespace Engine {

// How a procedural clip turns its parameter into motion. Stored in level data by number.
enum class ClipMode : int {
  Hold = 0,   // a boolean blends the pose in while true and out while false (a door)
  Spin = 1,   // a boolean spins the object while true (wheels)
  Pulse = 2,  // a trigger plays the pose once, in and out again (a lean)
};
template <>
struct EnumValues<ClipMode> : EnumSpan<0, 2> {};

}  // namespace Engine
