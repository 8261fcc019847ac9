#pragma once

#include <glm/glm.hpp>

namespace Engine {

/// Where a finger is in its life. A touch is Began in the frame it lands,
/// Moved or Stationary while it stays, and Ended (or Canceled, when the
/// system takes it away) in the frame it lifts; the frame after, it is gone.
enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

/// One finger on the screen this frame.
struct Touch {
  int fingerId = 0;                   ///< stable while the finger stays down
  glm::vec2 position{0.0f};           ///< screen pixels from the bottom-left corner
  glm::vec2 deltaPosition{0.0f};      ///< movement since the previous frame, pixels
  TouchPhase phase = TouchPhase::Began;
};

}  // namespace Engine
