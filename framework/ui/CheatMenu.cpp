/*
 * Wires the debug menu's buttons and watches for the presses that open it. Awake subscribes the
 * handlers and hides both selectors; Update feeds each press through the corner classifier into
 * the counter until the canvas is enabled. Level steps go through the profile and then reload the
 * scene.
 */
#include "framework/ui/CheatMenu.h"

#include "framework/core/MathUtils.h"
#include "framework/data/Profile.h"
#include "framework/services/Config.h"
#include "framework/ui/CheatCorner.h"
#include "framework/ui/CheatSequence.h"
#include "framework/ui/ExperimentSelector.h"
#include "framework/ui/LevelSelector.h"
#include "framework/ui/SceneManager.h"
#include "platform/engine/Object.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/input/Input.h"

namespace Kestrane {

namespace {

void Toggle(Engine::Behaviour* selector) {
  if (!selector) return;
  Engine::Object& object = selector->gameObject();
  object.SetActive(!object.activeSelf());
}

}  // namespace

void CheatMenu::Restart() { SceneManager::ReloadScene(SceneID::Gameplay); }

// The level is stored before the reload, so the gameplay scene comes back with the new one. At
// level 1 a step of -1 asks for 0, the profile holds it at 1, and the scene still reloads.
void CheatMenu::StepLevel(int delta) {
  // The profile keeps it at 1 or above; at the int limit it stays there.
  Profile::SetLevel(MathUtils::SaturatingAdd(Profile::Level(), delta));
  Restart();
}

// Each reference is tested first, so a menu with some buttons or selectors left unset still works.
void CheatMenu::Awake() {
  if (restartButton) _restart = restartButton->onClick.Subscribe([] { Restart(); });
  if (prevButton) _prev = prevButton->onClick.Subscribe([] { StepLevel(-1); });
  if (nextButton) _next = nextButton->onClick.Subscribe([] { StepLevel(+1); });
  // The handler captures a copy of the reference, not this, and resolves it on each press; Toggle
  // ignores a null result.
  Engine::Ref<LevelSelector> levels = levelSelector;
  if (levelButton) _levels = levelButton->onClick.Subscribe([levels] { Toggle(levels.get()); });
  Engine::Ref<ExperimentSelector> experiments = experimentSelector;
  if (experimentButton)
    _experiments = experimentButton->onClick.Subscribe([experiments] { Toggle(experiments.get()); });
  if (levelSelector) levelSelector->gameObject().SetActive(false);
  if (experimentSelector) experimentSelector->gameObject().SetActive(false);
}

void CheatMenu::Update() {
  // The switch is read on every frame, so a remote value takes effect as soon as it is loaded.
  // Presses made while it is off leave the counter as it was.
  if (!canvas || canvas->enabled() || !Config::CheatEnabled()) return;
  Engine::Vector2 pointer;
  if (!Engine::Input::PrimaryPointerDown(pointer)) return;
  // Reference units: the screen is 1080 wide whatever its pixels.
  const float factor = 1080.0f / static_cast<float>(canvas->pixelWidth());
  // One factor serves both axes. On a canvas 540 pixels wide it is 2, so a press at (510, 30)
  // becomes (1020, 60), the bottom right corner.
  const CheatCorner corner = ClassifyCheatCorner(factor * pointer.x, factor * pointer.y);
  _counter = AdvanceCheatSequence(_counter, corner);
  if (_counter == static_cast<int>(kCheatSequence.size())) canvas->setEnabled(true);
}

// Registers only the references; the counter and the connections are run-time state and stay out.
STACKWAY_REGISTER_TYPE(CheatMenu, "Kestrane::CheatMenu") {
  type.Field("canvas", &CheatMenu::canvas)
      .Field("restartButton", &CheatMenu::restartButton)
      .Field("prevButton", &CheatMenu::prevButton)
      .Field("nextButton", &CheatMenu::nextButton)
      .Field("levelButton", &CheatMenu::levelButton)
      .Field("levelSelector", &CheatMenu::levelSelector)
      .Field("experimentButton", &CheatMenu::experimentButton)
      .Field("experimentSelector", &CheatMenu::experimentSelector);
}

}  // namespace Kestrane
