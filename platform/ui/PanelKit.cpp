/*
 * Assembles ready-made interface objects from a RectTransform, an Image or Text, and a Button
 * where one is needed. Every maker but MakeCanvas creates a child of the object it is given, so a
 * panel is built from the outside in: canvas, cover, card, then labels and buttons. Place sets the
 * layout for all of them. AddButton and Caption are tied together by the name of the label object.
 */
#include "platform/ui/PanelKit.h"

#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/PanelFit.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Engine::PanelKit {
namespace {

constexpr float kCardRadius = 60.0f;
constexpr float kButtonRadius = 40.0f;
constexpr float kCaptionSize = 64.0f;

// With both anchors at one point, `size` is the element's own size; with anchors at opposite
// corners it is added to the parent's size, so AddCover's zero size fills the parent.
RectTransform* Place(Object& o, Vector2 anchorMin, Vector2 anchorMax, Vector2 position, Vector2 size) {
  auto* r = o.AddComponent<RectTransform>();
  r->setAnchorMin(anchorMin);
  r->setAnchorMax(anchorMax);
  r->setAnchoredPosition(position);
  r->setSizeDelta(size);
  return r;
}

Object* Child(Object& parent, const std::string& name) { return Object::Create(name, &parent.transform()); }

}  // namespace

Object* MakeCanvas(const std::string& name, int sortingOrder) {
  Object* o = Object::Create(name);
  auto* canvas = o->AddComponent<Canvas>();
  canvas->sortingOrder = sortingOrder;
  canvas->claimsPresses = true;
  return o;
}

Object* AddCover(Object& parent, const std::string& name) {
  Object* o = Child(parent, name);
  Place(*o, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  auto* image = o->AddComponent<Image>();
  image->setColor(Color{0, 0, 0, 0.45f});
  return o;
}

Object* AddCard(Object& parent, Vector2 size) {
  Object* o = Child(parent, "Card");
  Place(*o, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
  // No colour is set: the card's white is the default of Graphic.
  auto* image = o->AddComponent<Image>();
  image->cornerRadius = kCardRadius;
  o->AddComponent<PanelFit>();
  return o;
}

Text* AddLabel(Object& parent, const std::string& text, float fontSize, Color colour, Vector2 position, Vector2 box) {
  Object* o = Child(parent, "Label");
  Place(*o, {0.5f, 0.5f}, {0.5f, 0.5f}, position, box);
  auto* label = o->AddComponent<Text>();
  label->setText(text);
  label->setFontSize(fontSize);
  label->setColor(colour);
  label->setAlignment(TextAnchor::MiddleCenter);
  // Text is left out of pointer hits, so a press on it reaches the element drawn beneath.
  label->setRaycastTarget(false);
  return label;
}

Button* AddButton(Object& parent, const std::string& name, const std::string& caption, Color colour,
                  Vector2 position, Vector2 size) {
  Object* o = Child(parent, name);
  Place(*o, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
  auto* image = o->AddComponent<Image>();
  image->setColor(colour);
  image->cornerRadius = kButtonRadius;
  auto* button = o->AddComponent<Button>();
  Text* label = AddLabel(*o, caption, kCaptionSize, Color::White(), {0, 0}, size);
  // Caption() looks the label up by this name; change both together.
  label->gameObject().setName("Caption");
  return button;
}

Button* AddPauseButton(Object& canvas) {
  constexpr float kSize = 150.0f;  // a thumb's width on a phone held upright
  Object* o = Child(canvas, "Pause Button");
  // Anchored to the top-right corner, so its distance from that corner is the same whatever the
  // canvas's height.
  Place(*o, {1, 1}, {1, 1}, {-100.0f, -300.0f}, {kSize, kSize});
  auto* image = o->AddComponent<Image>();
  image->setColor(Color{kNavy.r, kNavy.g, kNavy.b, 0.85f});
  // Half the side as the radius makes the square a circle.
  image->cornerRadius = kSize * 0.5f;
  auto* button = o->AddComponent<Button>();
  // Two white bars: the sign every player reads as pause.
  for (float x : {-22.0f, 22.0f}) {
    Object* bar = Child(*o, "Bar");
    // Bars 24 wide centred at -22 and 22 cover -34 to -10 and 10 to 34, leaving a gap of 20.
    Place(*bar, {0.5f, 0.5f}, {0.5f, 0.5f}, {x, 0}, {24, 70});
    auto* barImage = bar->AddComponent<Image>();
    barImage->cornerRadius = 6.0f;
    barImage->setRaycastTarget(false);
  }
  return button;
}

// Null when the button has no "Caption" child or that child has no Text, so callers test the
// result.
Text* Caption(Button& button) {
  Transform* caption = button.transform().Find("Caption");
  return caption ? caption->gameObject().GetComponent<Text>() : nullptr;
}

}  // namespace Engine::PanelKit
