/*
 * Turns the profile's level number into a copy of a level resource placed under this root. Start
 * hands LoadLevel to GameManager::Init as a callback; LoadLevel either finishes with a built level
 * or returns through Unavailable, and both ways end in UncoverScreen. Separately, Update drives a
 * small state machine whose hooks only check that the state value is known.
 */
#include "framework/ui/Gameplay.h"

#include <string>

#include "framework/data/LevelManager.h"
#include "framework/data/Profile.h"
#include "framework/services/GameManager.h"
#include "framework/ui/Level.h"
#include "framework/ui/PausePopup.h"
#include "framework/ui/LevelUnavailable.h"
#include "framework/ui/SceneManager.h"
#include <fmt/format.h>

#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "platform/engine/Resources.h"
#include "platform/engine/TypeRegistry.h"

namespace Kestrane {

Engine::Ref<Gameplay> Gameplay::_instance;

Gameplay* Gameplay::Instance() { return _instance.get(); }

Kestrane::Level* Gameplay::Level() const { return _level.get(); }

std::optional<int> Gameplay::LevelIndex(int level, int count) {
  // Must come before the remainder, because a remainder by zero is undefined.
  if (count <= 0) return std::nullopt;
  // 64-bit so that level - 1 cannot overflow for the lowest level number.
  const long long index = (static_cast<long long>(level) - 1) % count;
  // With 5 names, level 7 gives 6 % 5 = 1, level 0 gives -1 and is refused, but level -4 gives -5
  // % 5 = 0 and so picks the first name.
  if (index < 0) return std::nullopt;
  return static_cast<int>(index);
}

void Gameplay::Awake() { _instance = this; }

void Gameplay::Start() {
  // The root may be reloaded away before the boot completes; then there is nothing to build.
  Engine::Ref<Gameplay> self = this;
  GameManager::Init([self] {
    if (self) self->LoadLevel();
  });
}

void Gameplay::LoadLevel() {
  const std::vector<std::string>& levels = LevelManager::Levels();
  const int count = static_cast<int>(levels.size());
  const int level = Profile::Level();
  if (count == 0) return Unavailable(level, "the level list is empty; there is no level to build");
  const std::optional<int> index = LevelIndex(level, count);
  if (!index) return Unavailable(level, fmt::format("level {} is outside the level list of {} names", level, count));
  const std::string path = "Levels/" + levels[*index];
  std::string error;
  auto* resource =
      static_cast<Engine::Object*>(Engine::Resources::LoadOrFail(typeid(Engine::Object), path, error, true));
  if (!resource) return Unavailable(level, fmt::format("no level resource at '{}': {}", path, error));
  // Checked on the resource before it is copied, so a refused resource leaves no stray object
  // under the root.
  if (!resource->GetComponent<Kestrane::Level>())
    return Unavailable(level, fmt::format("the level resource '{}' has no Kestrane::Level on its root object \"{}\"",
                                          path, resource->name()));
  Engine::Object* copy = Engine::Instantiate(*resource, &transform());
  _level = copy->GetComponent<Kestrane::Level>();
  _levelName = levels[*index];
  // Takes back an unbuilt report from an earlier failed load, now that a level exists.
  Engine::Application::ReportLevelUnbuilt(false);
  UncoverScreen();
}

void Gameplay::Unavailable(int level, const std::string& why) {
  Engine::Debug::LogError("Gameplay: " + why);
  Engine::Application::ReportLevelUnbuilt(true);
  ShowLevelUnavailable(transform(), level, why);
  // Comes last, so the message panel is already in place when the cover goes.
  UncoverScreen();
}

void Gameplay::UncoverScreen() {
  SceneManager::HideLoading();
  SceneManager::HideSplash();
}

void Gameplay::Update() { StepState(_state); }

void Gameplay::ChangeState(State newState) {
  // Asking for the current state again runs no hooks. Otherwise the exit hook runs while _state
  // still holds the old value and the enter hook once it holds the new one.
  if (newState == _state) return;
  ExitState(_state);
  _state = newState;
  EnterState(_state);
}

namespace {
bool KnownState(Gameplay::State state) {
  const int value = static_cast<int>(state);
  // The bounds mirror the State enum, so a new enumerator needs them widened; otherwise StepState
  // would log an error on each Update.
  if (value >= 0 && value <= 3) return true;
  Engine::Debug::LogError(fmt::format("Gameplay: state {} is outside Init, Play, Win, Lose", value));
  return false;
}
}  // namespace

// The states carry no behaviour of their own yet; the hooks are where a game
// built on the framework adds it.
void Gameplay::EnterState(State state) { KnownState(state); }
void Gameplay::ExitState(State state) { KnownState(state); }
void Gameplay::StepState(State state) { KnownState(state); }

void Gameplay::OnBackButtonPressed() { PausePopup::Request(); }

STACKWAY_REGISTER_TYPE(Gameplay, "Kestrane::Gameplay") {
  type.Base<Scene>();
}

}  // namespace Kestrane
