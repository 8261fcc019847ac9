#pragma once

#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Signal.h"
#include "platform/engine/TypeRegistry.h"

namespace Engine {

class Graphic;
class Object;

/// A pressable element. A press that starts on it and is let go over it
/// clicks it, unless the press turned into a drag of a scroll view first.
/// While pressed its graphic is tinted `pressedColor`; while not clickable it
/// is tinted `disabledColor` and ignores presses.
class Button : public Behaviour {
 public:
  /// Emitted on each click.
  Signal<> onClick;

  bool interactable() const { return interactable_; }
  void setInteractable(bool on) { interactable_ = on; }

  /// The graphic it tints: `targetGraphic`, else the graphic on its own object.
  Graphic* TargetGraphic() const;
  /// Performs a click: onClick, then the level data's bound method. Does
  /// nothing while not clickable or disabled.
  void Click();
  /// Set by the event system while a press on this button is held over it.
  void setPressed(bool pressed) { pressed_ = pressed; }
  bool pressed() const { return pressed_; }

  Ref<Graphic> targetGraphic;
  Color normalColor = Color::White();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  /// Level data binding of the click: a method registered for one of the
  /// components of `onClickTarget` (for example InGameUI's "OnRetryButtonPress").
  Ref<Object> onClickTarget;
  std::string onClickMethod;

  void LateUpdate() override;
  void OnDisable() override;

  /// Level data fields: "interactable" plus the public ones above.
  static void Reflect(TypeBuilder<Button>& type);

 private:
  bool interactable_ = true;
  bool pressed_ = false;
};

}  // namespace Engine
