/*
 * Carries a click to the signal and then to a method looked up by name on the target's components,
 * and tints the graphic from the interactable and pressed flags. The fields registered here supply
 * that binding, and a content check registered at static initialisation applies the same lookup to
 * level data.
 */
#include "platform/ui/Button.h"

#include <fmt/format.h>

#include "platform/engine/ContentChecks.h"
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
  // Target and method are read only after Emit, so a change made to them during it counts for this
  // click.
  if (onClickMethod.empty()) return;
  if (!onClickTarget) {
    Debug::LogError(fmt::format("button {}: its click target is gone", name()));
    return;
  }
  for (const auto& c : onClickTarget->components()) {
    // The first component with the method wins; a later one with the same name is not called.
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
  // Disabled outranks pressed: a held button that turns non-interactable shows disabledColor.
  if (Graphic* g = TargetGraphic())
    g->setTint(!interactable_ ? disabledColor : pressed_ ? pressedColor : normalColor);
}

void Button::OnDisable() {
  // Without this, a button disabled while held would be tinted as pressed once enabled again.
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

namespace {
// A press that reaches no method does nothing but log, so level data is held to it beforehand.
const bool kButtonsChecked = ContentChecks::Register([](const CheckedFile& file) {
  file.ForEach<Button>([&](Button& b, const std::string& path) {
    // A button without a method is valid, as onClick may serve it; returning ends this button's
    // check only.
    if (b.onClickMethod.empty()) return;
    if (!b.onClickTarget) {
      file.Fault(path, "Engine::Button", "onClickTarget", "the button calls \"" + b.onClickMethod + "\" on no target");
      return;
    }
    for (const auto& c : b.onClickTarget->components())
      if (c->type().FindMethod(b.onClickMethod)) return;
    file.Fault(path, "Engine::Button", "onClickMethod",
               "no component of the target \"" + b.onClickTarget->name() + "\" has a method \"" + b.onClickMethod + "\"");
  });
});
}  // namespace

}  // namespace Engine
