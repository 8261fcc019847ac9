#pragma once
// A scripted input timeline: the file `--input FILE` names, replayed through
// the same InputState path as live input. The file is JSON:
//
//   {"events": [
//     {"at": 0.50, "down": "mouse0"},
//     {"at": 1.20, "up": "mouse0"},
//     {"at": 3.00, "tap": "mouse0", "x": 40, "y": 40},
//     {"at": 4.00, "down": "touch0", "x": 270, "y": 480},
//     {"at": 4.20, "move": "touch0", "x": 270, "y": 300},
//     {"at": 4.50, "up": "touch0"}
//   ]}
//
// "at" is simulated time in seconds (an event fires on the first frame whose
// time has reached it); the action is one of "down", "up", "tap" (down, and up
// one frame later) or "move" (a pointer or finger moves; needs x and y).
// Controls: mouse0, mouse1, mouse2, touch0 to touch4, key names (Up, Down,
// Left, Right, Backspace, Escape, Space, Tab, Return, letters such as P, F11,
// ...), gamepad buttons ("pad" and the button's name: padSouth, padEast,
// padWest, padNorth, padStart, padBack, padDPadUp, padDPadDown, padDPadLeft,
// padDPadRight, padLeftShoulder, padRightShoulder, padRightTrigger), and
// "focus", the window's focus: "up" sends the window to the background, "down"
// brings it back (focus takes neither "tap" nor "move"). x and y are screen
// pixels from the bottom-left corner. Events keep their file order among equal
// times.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/input/InputState.h"

namespace Engine {

class InputTimeline {
 public:
  enum class Action { Down, Up, Tap, Move };
  enum class ControlKind { Mouse, Touch, Key, Pad, Focus };
  struct Event {
    double at = 0.0;
    Action action = Action::Down;
    ControlKind kind = ControlKind::Mouse;
    int index = 0;  ///< mouse button or finger id
    KeyCode key = KeyCode::None;
    PadButton pad = PadButton::South;
    std::optional<glm::vec2> position;
  };

  /// Reads a timeline from JSON text. On a malformed file returns none and
  /// sets `error` to a message naming the event at fault (its number, from 1,
  /// and its text).
  static std::optional<InputTimeline> Parse(std::string_view json, std::string* error);
  /// Reads the timeline file at `path`; the error names the file.
  static std::optional<InputTimeline> Load(const std::string& path, std::string* error);

  /// Hands every event due at `time` seconds that has not fired yet to `state`.
  void Feed(double time, InputState& state);
  /// True once every event has fired.
  bool finished() const { return next_ >= events_.size(); }
  const std::vector<Event>& events() const { return events_; }

 private:
  std::vector<Event> events_;
  std::size_t next_ = 0;
  std::array<glm::vec2, 5> fingers_{};  // last position of each finger
};

}  // namespace Engine
