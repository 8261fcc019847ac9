#pragma once
// Moves the interface's focus with keys and gamepads and presses the focused
// button, so every panel can be used without a pointer:
//
//   Tab / Shift+Tab                 next / previous button (always)
//   Down, Right / Up, Left          next / previous, inside a shown FocusGroup
//                                   (elsewhere the arrows are the game's: they drive)
//   gamepad d-pad                   the same (the first press focuses a button)
//   Return, gamepad South           press the focused button
//
// Buttons come in drawing order (top to bottom in a panel laid out that way);
// while a FocusGroup is shown only the buttons under the top-most one take
// part. A key or pad button that moves or presses the focus is claimed from
// the game's view (InputState.h), so an arrow used in a menu never drives.
// The focused button is drawn on a highlight: a bright rounded frame just
// behind it, a little larger than it.
//
// Runs with the input systems, after the pointer presses are routed.

#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/System.h"

namespace Engine {

class Button;
class FocusGroup;
class InputState;
class Object;
class World;

class FocusNavigator : public System {
 public:
  explicit FocusNavigator(World& world) : world_(world) {}
  PhaseMask phases() const override { return PhaseBit(SystemPhase::SamplingInput); }
  int order() const override { return 10; }  // after the event system
  void Run(SystemPhase phase) override;

  /// The focused button, or none.
  Button* focused() const { return focused_.get(); }
  /// Gives the focus to `button` (none takes it away).
  void Focus(Button* button);
  /// A focus group was shown or hidden (FocusGroup calls it).
  void GroupsChanged() { groupsChanged_ = true; }

  /// Units the highlight stands out around the focused button on each side.
  static constexpr float kHighlightMargin = 14.0f;

 private:
  // Buttons that can take the focus now, in drawing order; sets the top group.
  std::vector<Button*> Candidates(FocusGroup*& topGroup);
  void PlaceHighlight();

  World& world_;
  Ref<Button> focused_;
  Ref<FocusGroup> group_;
  Ref<Object> highlight_;
  bool groupsChanged_ = false;
};

}  // namespace Engine
