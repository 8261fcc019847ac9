#include "platform/ui/FocusNavigator.h"

#include <algorithm>

#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusGroup.h"
#include "platform/ui/FocusList.h"
#include "platform/ui/Image.h"
#include "platform/ui/InterfaceWalk.h"
#include "platform/ui/RectTransform.h"

namespace Engine {
namespace {

bool Under(const Object& o, const Object& root) {
  for (const Transform* t = &o.transform(); t; t = t->parent())
    if (&t->gameObject() == &root) return true;
  return false;
}

// A key or pad button that went down this frame, claimed for the interface.
bool Take(InputState& input, KeyCode key) {
  if (!input.GetKeyDown(key)) return false;
  input.ClaimKey(key);
  return true;
}
bool Take(InputState& input, PadButton button) {
  if (!input.GetPadButtonDown(button)) return false;
  input.ClaimPad(button);
  return true;
}

// The keys and pad buttons that can move or press the focus.
bool AnyNavigation(const InputState& input) {
  for (KeyCode k : {KeyCode::Tab, KeyCode::Return, KeyCode::UpArrow, KeyCode::DownArrow, KeyCode::LeftArrow,
                    KeyCode::RightArrow})
    if (input.GetKeyDown(k)) return true;
  for (PadButton b : {PadButton::South, PadButton::DPadUp, PadButton::DPadDown, PadButton::DPadLeft,
                      PadButton::DPadRight})
    if (input.GetPadButtonDown(b)) return true;
  return false;
}

}  // namespace

std::vector<Button*> FocusNavigator::Candidates(FocusGroup*& topGroup) {
  std::vector<Button*> buttons;
  topGroup = nullptr;
  WalkInterface(world_, [&](const InterfaceElement& e) {
    if (auto* g = e.object->GetComponent<FocusGroup>(); g && g->isActiveAndEnabled()) topGroup = g;
    if (auto* b = e.object->GetComponent<Button>(); b && b->isActiveAndEnabled() && b->interactable())
      buttons.push_back(b);
  });
  if (topGroup)
    std::erase_if(buttons, [&](Button* b) { return !Under(b->gameObject(), topGroup->gameObject()); });
  return buttons;
}

void FocusNavigator::Focus(Button* button) {
  focused_ = button;
  PlaceHighlight();
}

void FocusNavigator::Run(SystemPhase) {
  InputState& input = world_.Get<InputSystem>().state();
  // Most frames nothing is focused, no panel came or went and no key asks:
  // the interface is not walked then.
  if (!focused_ && !groupsChanged_ && !AnyNavigation(input)) {
    if (highlight_) highlight_->SetActive(false);
    return;
  }
  groupsChanged_ = false;
  FocusGroup* top = nullptr;
  const std::vector<Button*> buttons = Candidates(top);
  auto at = std::find(buttons.begin(), buttons.end(), focused_.get());
  if (at == buttons.end()) focused_ = nullptr;
  if (top != group_.get()) {
    // A panel came up (or went): its first button takes the focus.
    group_ = top;
    focused_ = top && !buttons.empty() ? buttons.front() : nullptr;
  }
  if (!buttons.empty()) {
    const bool shift = input.GetKey(KeyCode::LeftShift) || input.GetKey(KeyCode::RightShift);
    int step = 0;
    if (Take(input, KeyCode::Tab)) step = shift ? -1 : 1;
    // Arrows move the focus only inside a shown panel: elsewhere the up and
    // down arrows drive. The d-pad has no other use.
    if (focused_ && top) {
      if (Take(input, KeyCode::DownArrow) || Take(input, KeyCode::RightArrow)) step = 1;
      if (Take(input, KeyCode::UpArrow) || Take(input, KeyCode::LeftArrow)) step = -1;
    }
    if (Take(input, PadButton::DPadDown) || Take(input, PadButton::DPadRight)) step = 1;
    if (Take(input, PadButton::DPadUp) || Take(input, PadButton::DPadLeft)) step = -1;
    if (step != 0) {
      // A list of its own moves the focus through its entries; a step out of it
      // goes on to the next button outside it.
      FocusList* list = focused_ ? focused_->GetComponentInParent<FocusList>() : nullptr;
      if (Button* inList = list ? list->Step(*focused_, step) : nullptr) {
        focused_ = inList;
      } else {
        const auto n = static_cast<long>(buttons.size());
        long i = focused_ ? std::find(buttons.begin(), buttons.end(), focused_.get()) - buttons.begin()
                          : (step > 0 ? -1 : n);
        for (long tries = 0; tries < n; ++tries) {
          i = ((i + step) % n + n) % n;
          if (!list || !Under(buttons[static_cast<std::size_t>(i)]->gameObject(), list->gameObject())) break;
        }
        focused_ = buttons[static_cast<std::size_t>(i)];
      }
    }
    if (focused_ && (Take(input, KeyCode::Return) || Take(input, PadButton::South))) {
      Ref<Button> pressed = focused_;
      pressed->Click();
    }
  }
  PlaceHighlight();
}

void FocusNavigator::PlaceHighlight() {
  Button* button = focused_.get();
  if (button && !button->isActiveAndEnabled()) button = nullptr;
  auto* rect = button ? button->GetComponent<RectTransform>() : nullptr;
  if (!rect || !button->transform().parent()) {
    if (highlight_) highlight_->SetActive(false);
    return;
  }
  if (!highlight_) {
    Object* o = Object::Create("Focus Highlight");
    o->AddComponent<RectTransform>();
    auto* image = o->AddComponent<Image>();
    image->setColor(Color{1.0f, 0.82f, 0.4f, 1.0f});
    image->setRaycastTarget(false);
    highlight_ = o;
  }
  Object& h = *highlight_;
  Transform& parent = *button->transform().parent();
  if (h.transform().parent() != &parent) h.transform().SetParent(&parent, false);
  // Just behind the button: drawn before it, so only its margin shows.
  const int index = button->transform().GetSiblingIndex();
  const int own = h.transform().GetSiblingIndex();
  if (own != index - 1) h.transform().SetSiblingIndex(own < index ? index - 1 : index);
  auto* frame = h.GetComponent<RectTransform>();
  frame->setAnchorMin(rect->anchorMin());
  frame->setAnchorMax(rect->anchorMax());
  frame->setPivot(rect->pivot());
  frame->setAnchoredPosition(rect->anchoredPosition());
  frame->setSizeDelta(rect->sizeDelta() + Vector2(2.0f * kHighlightMargin));
  h.transform().setLocalScale(button->transform().localScale());
  if (auto* buttonImage = button->GetComponent<Image>())
    h.GetComponent<Image>()->cornerRadius = buttonImage->cornerRadius + kHighlightMargin;
  h.SetActive(true);
}

}  // namespace Engine
