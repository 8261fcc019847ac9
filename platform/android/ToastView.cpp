/*
 * Shows the device's current toast by polling: nothing notifies the view, it asks Device once per
 * LateUpdate and switches its panel on or off. Awake builds the canvas, the panel and the label in
 * code, then keeps references to the last two for those updates.
 */
#include "platform/android/ToastView.h"

#include "platform/android/Device.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

STACKWAY_REGISTER_TYPE(Android::ToastView, "Android::ToastView") {}

namespace Android {

ToastView* ToastView::Create() {
  Engine::Object* root = Engine::Object::Create("Toast view");
  Engine::DontDestroyOnLoad(root);
  return root->AddComponent<ToastView>();
}

void ToastView::Awake() {
  auto& root = gameObject();
  root.AddComponent<Engine::Canvas>()->sortingOrder = SortingOrder;
  root.AddComponent<Engine::RectTransform>();

  Engine::Object* panel = Engine::Object::Create("Toast", &transform());
  auto* rect = panel->AddComponent<Engine::RectTransform>();
  // The anchors span 10% to 90% of the parent's width and the size adds nothing to it, so a parent
  // 1000 wide gives a panel 800 wide. With the pivot at the bottom, the lower edge sits 220 above
  // the parent's.
  rect->setAnchorMin({0.1f, 0});
  rect->setAnchorMax({0.9f, 0});
  rect->setPivot({0.5f, 0});
  rect->setAnchoredPosition({0, 220});
  rect->setSizeDelta({0, 130});
  auto* background = panel->AddComponent<Engine::Image>();
  background->setColor({0.15f, 0.15f, 0.15f, 0.92f});
  // Half the panel's height of 130, which makes both ends round.
  background->cornerRadius = 65;
  background->setRaycastTarget(false);

  Engine::Object* labelObject = Engine::Object::Create("Label", &panel->transform());
  auto* labelRect = labelObject->AddComponent<Engine::RectTransform>();
  labelRect->setAnchorMin({0, 0});
  labelRect->setAnchorMax({1, 1});
  labelRect->setSizeDelta({-60, 0});
  auto* label = labelObject->AddComponent<Engine::Text>();
  label->setFontSize(38);
  label->setAlignment(Engine::TextAnchor::MiddleCenter);
  label->setColor(Engine::Color::White());
  label->setRaycastTarget(false);

  _panel = panel;
  _label = label;
  // Sets the right state at once, so the empty panel does not stay active until the first regular
  // update.
  LateUpdate();
}

void ToastView::LateUpdate() {
  const auto toast = Device::Current().VisibleToast();
  if (_label && toast) _label->setText(toast->text);
  if (_panel) _panel->SetActive(toast.has_value());
}

}  // namespace Android
