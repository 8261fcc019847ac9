/*
 * Turns a click into a signal and a method call looked up by name, and shows the button's state
 * through its graphic's tint. The event system sets the pressed flag and calls Click; LateUpdate
 * then reads the flags and picks the tint. Disabling the button drops the press.
 */
#include "platform/ui/Button.h"

#include <fmt/format.h>

#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "platform/ui/Graphic.h"

namespace Engine {

Graphic* Button::TargetGraphic() const {
  if (targetGraphic) return targetGraphic.get();
  return GetComponent<Graphic>();
}

void Button::Click() {
  if (!interactable_ || !isActiveAndEnabled()) return;
  onClick.Emit();
  // A button without a bound method is valid, so this ends without an error.
  if (onClickMethod.empty()) return;
  if (!onClickTarget) {
    Debug::LogError(fmt::format("button {}: its click target is gone", name()));
    return;
  }
  // The first component that has the method gets the call; later ones with the same method are not
  // called.
  for (const auto& c : onClickTarget->components()) {
    if (c->type().FindMethod(onClickMethod)) {
      CallMethod(*c, onClickMethod);
      return;
    }
  }
  Debug::LogError(fmt::format("button {}: no component of {} has a method {}", name(),
                              onClickTarget->name(), onClickMethod));
}

// The look follows the state every frame, after the rules that may have
// switched `interactable`.
void Button::LateUpdate() {
  // Not being interactable outranks being pressed, so a button switched off during a press shows
  // the disabled colour.
  if (Graphic* g = TargetGraphic())
    g->setTint(!interactable_ ? disabledColor : pressed_ ? pressedColor : normalColor);
}

void Button::OnDisable() {
  // Without this the button could come back still looking pressed.
  pressed_ = false;
  if (Graphic* g = TargetGraphic()) g->setTint(normalColor);
}

void Button::Reflect(TypeBuilder<Button>& type) {
  type.Field("interactable", &Button::interactable_)
      .Field("targetGraphic", &Button::targetGraphic)
      .Field("normalColor", &Button::normalColor)
      .Field("pressedColor", &Button::pressedColor)
      .Field("disabledColor", &Button::disabledColor)
      .Field("onClickTarget", &Button::onClickTarget)
      .Field("onClickMethod", &Button::onClickMethod);
}

STACKWAY_REGISTER_TYPE(Button, "Engine::Button") { Button::Reflect(type); }

}  // namespace Engine
