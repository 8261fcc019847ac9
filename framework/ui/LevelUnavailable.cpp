/*
 * Builds the fallback panel from the JSON description above the function and fills in its message
 * at run time. The description is first built into template roots, a copy of which goes under the
 * caller's transform, and the templates are then discarded. Its button calls OnNextButtonPress on
 * the LevelNavigator at the panel's root, so the panel needs no click code here. Object names tie
 * the parts together: the button refers to the root by name, and the message label is looked up by
 * name.
 */
#include "framework/ui/LevelUnavailable.h"

#include <fmt/format.h>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "platform/engine/Printable.h"
#include "platform/engine/SceneBuilder.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Text.h"

namespace Kestrane {

namespace {

// In the level data's own format, so it reads like the levels' panels.
constexpr std::string_view kPanel = R"({"objects": [{"name": "Level Unavailable",
  "components": [{"type": "Engine::Canvas", "fields": {"referenceWidth": 1080, "sortingOrder": 10}},
                 {"type": "Kestrane::LevelNavigator"}],
  "children": [
    {"name": "Shade", "components": [
      {"type": "Engine::RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
      {"type": "Engine::Image", "fields": {"color": [0.1137, 0.2078, 0.3412, 1.0], "raycastTarget": false}}]},
    {"name": "Title", "components": [
      {"type": "Engine::RectTransform", "fields": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5],
                                                   "anchoredPosition": [0, 260], "sizeDelta": [960, 130]}},
      {"type": "Engine::Text", "fields": {"text": "LEVEL UNAVAILABLE", "fontSize": 72, "alignment": 4,
                                          "color": [1.0, 1.0, 1.0, 1.0], "raycastTarget": false}}]},
    {"name": "Message", "components": [
      {"type": "Engine::RectTransform", "fields": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5],
                                                   "anchoredPosition": [0, 60], "sizeDelta": [940, 260]}},
      {"type": "Engine::Text", "fields": {"fontSize": 36, "alignment": 4, "color": [0.9451, 0.9804, 0.9333, 1.0],
                                          "raycastTarget": false}}]},
    {"name": "Next Button", "components": [
      {"type": "Engine::RectTransform", "fields": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5],
                                                   "anchoredPosition": [0, -220], "sizeDelta": [560, 160]}},
      {"type": "Engine::Image", "fields": {"color": [0.1647, 0.6157, 0.5608, 1.0], "cornerRadius": 40}},
      {"type": "Engine::Button", "fields": {"onClickTarget": {"ref": "Level Unavailable"},
                                            "onClickMethod": "OnNextButtonPress"}}],
     "children": [{"name": "Caption", "components": [
       {"type": "Engine::RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
       {"type": "Engine::Text", "fields": {"text": "NEXT LEVEL", "fontSize": 60, "alignment": 4,
                                           "color": [1.0, 1.0, 1.0, 1.0], "raycastTarget": false}}]}]}]}]})";

// The message on screen: short enough for its box.
constexpr std::size_t kShownReason = 160;

}  // namespace

// Returns the panel, or null when the description cannot be built; the build errors are logged in
// that case and nothing is added under `parent`.
Engine::Object* ShowLevelUnavailable(Engine::Transform& parent, int level, std::string_view reason) {
  std::vector<std::string> errors;
  auto roots = Engine::SceneBuilder::Build(kPanel, "the level-unavailable panel", false, errors);
  if (!roots) {
    for (auto& e : errors) Engine::Debug::LogError(e);
    return nullptr;
  }
  // front() relies on the description holding one root object. The copy is made before Discard
  // because it is taken from those roots.
  Engine::Object* panel = Engine::Instantiate(*roots->front(), &parent);
  Engine::SceneBuilder::Discard(*roots);
  panel->setName("Level Unavailable");  // not "(Clone)": the panel is one of a kind
  // The name must match the child in the description. If the child or its text component is not
  // found, the panel still appears with its title and button, just without a message. For level 7
  // the first line reads "Level 7 could not be loaded." and the reason follows on the next line.
  if (Engine::Transform* message = panel->transform().Find("Message"))
    if (auto* text = message->gameObject().GetComponent<Engine::Text>())
      text->setText(fmt::format("Level {} could not be loaded.\n{}", level, Engine::Printable(reason, kShownReason)));
  return panel;
}

}  // namespace Kestrane
