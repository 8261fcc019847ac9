/*
 * Builds the ad cover, its close button and the banner strip once, then redraws them from the
 * SDK's state every frame. Awake creates the elements, connects their buttons and switches the
 * simulated viewer off. LateUpdate polls the SDK for the open ad and the banner and sets texts,
 * edge and visibility from them. Presses go the other way, straight to the SDK, and change nothing
 * here until the next LateUpdate reads the result. OnDestroy gives closing back to the simulated
 * viewer.
 */
#include "platform/sdk/AdView.h"

#include "platform/engine/Object.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/World.h"
#include "platform/sdk/AdCaption.h"
#include "platform/sdk/Services.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

STACKWAY_REGISTER_TYPE(Sdk::AdView, "Sdk::AdView") {}

namespace Sdk {
namespace {

using Engine::Vector2;

// A child element laid out in its parent's rectangle (reference units).
Engine::Object* Element(const char* name, Engine::Transform& parent, Vector2 anchorMin, Vector2 anchorMax,
                        Vector2 pivot, Vector2 position, Vector2 size) {
  Engine::Object* object = Engine::Object::Create(name, &parent);
  auto* rect = object->AddComponent<Engine::RectTransform>();
  // The size adds to the span between the anchors. Anchors {0, 0} and {1, 1} with size {0, 0} fill
  // the parent, while equal anchors make the size absolute, as with the 420 by 110 close button.
  rect->setAnchorMin(anchorMin);
  rect->setAnchorMax(anchorMax);
  rect->setPivot(pivot);
  rect->setAnchoredPosition(position);
  rect->setSizeDelta(size);
  return object;
}

Engine::Text* Label(const char* name, Engine::Transform& parent, float size, Engine::TextAnchor alignment,
                    Vector2 anchorMin, Vector2 anchorMax) {
  Engine::Object* object = Element(name, parent, anchorMin, anchorMax, {0.5f, 0.5f}, {0, 0}, {0, 0});
  auto* text = object->AddComponent<Engine::Text>();
  text->setFontSize(size);
  text->setAlignment(alignment);
  // Labels lie over the buttons they describe, so they must let presses through to them.
  text->setRaycastTarget(false);
  return text;
}

Engine::Image* Fill(Engine::Object& object, Engine::Color color, float cornerRadius = 0) {
  auto* image = object.AddComponent<Engine::Image>();
  image->setColor(color);
  image->cornerRadius = cornerRadius;
  return image;
}

// Looked up on each call, so the view keeps no reference to the SDK and the button callbacks need
// no captures.
AdMediationSdk& Mediation() { return Services::Current().adMediation(); }

}  // namespace

AdView* AdView::Create() {
  Engine::Object* root = Engine::Object::Create("Ad mediation view");
  Engine::DontDestroyOnLoad(root);
  return root->AddComponent<AdView>();
}

void AdView::Awake() {
  auto& root = gameObject();
  root.AddComponent<Engine::Canvas>()->sortingOrder = SortingOrder;
  root.AddComponent<Engine::RectTransform>();
  auto& top = transform();

  Engine::Object* cover = Element("Cover", top, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  Fill(*cover, {0.06f, 0.07f, 0.09f, 1.0f});
  _clicks.push_back(cover->AddComponent<Engine::Button>()->onClick.Subscribe([] { Mediation().PressAd(); }));
  _title = Label("Title", cover->transform(), 72, Engine::TextAnchor::MiddleCenter, {0.05f, 0.45f}, {0.95f, 0.6f});
  _title->setColor(Engine::Color::White());
  _countdown = Label("Countdown", cover->transform(), 44, Engine::TextAnchor::MiddleCenter, {0.05f, 0.35f},
                     {0.95f, 0.43f});
  _countdown->setColor({0.8f, 0.8f, 0.85f, 1.0f});
  // Anchors and pivot share the top right corner, so the offset counts inward: the button spans 40
  // to 460 units from the right edge and 40 to 150 from the top.
  Engine::Object* close = Element("Close", cover->transform(), {1, 1}, {1, 1}, {1, 1}, {-40, -40}, {420, 110});
  Fill(*close, {0.9f, 0.9f, 0.92f, 1.0f}, 24);
  _clicks.push_back(close->AddComponent<Engine::Button>()->onClick.Subscribe([] { Mediation().PressClose(); }));
  _closeLabel = Label("Label", close->transform(), 40, Engine::TextAnchor::MiddleCenter, {0, 0}, {1, 1});
  _closeLabel->setColor({0.1f, 0.1f, 0.12f, 1.0f});

  Engine::Object* banner = Element("Banner", top, {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 150});
  Fill(*banner, {0.98f, 0.82f, 0.28f, 1.0f});
  _clicks.push_back(banner->AddComponent<Engine::Button>()->onClick.Subscribe([] { Mediation().PressBanner(); }));
  Engine::Text* bannerLabel = Label("Label", banner->transform(), 40, Engine::TextAnchor::MiddleCenter, {0, 0}, {1, 1});
  bannerLabel->setText("Banner ad");
  bannerLabel->setColor({0.15f, 0.12f, 0.05f, 1.0f});

  _cover = cover;
  _close = close;
  _banner = banner;
  Mediation().SetSimulatedViewer(false);
  // Needs the references stored above. Running it here brings texts and visibility in line with
  // the SDK at once, rather than showing the elements as built.
  LateUpdate();
}

void AdView::LateUpdate() {
  auto& sdk = Mediation();
  // The ad's openedAt is in real time, so the caption must be worked out on the same clock, not on
  // game time.
  const AdCaption caption = AdCaption::Of(sdk.screen(), Engine::Time::realtimeSinceStartup());
  if (_cover) _cover->SetActive(sdk.screen().kind != AdScreen::Kind::None);
  if (_title) _title->setText(caption.title);
  if (_countdown) _countdown->setText(caption.countdown);
  if (_closeLabel) _closeLabel->setText(caption.closeLabel);
  // The empty label doubles as the signal that closing is not possible yet, so caption and button
  // cannot disagree.
  if (_close) _close->SetActive(!caption.closeLabel.empty());
  if (_banner) {
    auto* rect = _banner->GetComponent<Engine::RectTransform>();
    const bool top = sdk.bannerPosition() == BannerPosition::Top;
    // The pivot moves together with the anchors so that the 150 unit strip grows inward: down from
    // the top edge at 1, up from the bottom edge at 0. A pivot left at 0 would put a top banner
    // above the screen.
    rect->setAnchorMin({0, top ? 1.0f : 0.0f});
    rect->setAnchorMax({1, top ? 1.0f : 0.0f});
    rect->setPivot({0.5f, top ? 1.0f : 0.0f});
    _banner->SetActive(sdk.bannerVisible());
  }
}

void AdView::OnDestroy() {
  // Without a current world the SDK is not looked up, and the switch stays as it was.
  if (Engine::World::Current()) Mediation().SetSimulatedViewer(true);
}

}  // namespace Sdk
