#pragma once
// A list that moves the keyboard and gamepad focus through its own entries.
// A list that keeps only the entries in sight alive cannot be walked in
// drawing order: the next entry may not exist yet. The focus navigator hands
// a step from one of the list's buttons to the list, which brings the entry it
// moves to into view (making it if need be) and returns its button.

#include "platform/engine/Behaviour.h"

namespace Engine {

class Button;

class FocusList : public Behaviour {
 public:
  /// The button `step` entries (+1 down, -1 up) from `from`, one of the list's
  /// buttons, brought into view; none when the step leaves the list.
  virtual Button* Step(Button& from, int step) = 0;
};

}  // namespace Engine
