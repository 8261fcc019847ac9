#pragma once

namespace Engine {

// How a looping tween starts its next cycle.
enum class LoopType {
  Restart,  // from the start value again
  Yoyo,     // back towards the start value, then forth again
};

}  // namespace Engine
