/*
 * Connects the shared pause panels to the scene manager, the player's preferences and the profile.
 * Request queues the popup; Awake builds the panels and their actions, Init pauses the game and
 * shows the first panel, and AnimateOut resumes it. The actions that close the popup or reload
 * gameplay queue requests with the scene manager, so they take effect in later steps and in the
 * order they were made.
 */
#include "framework/ui/PausePopup.h"

#include <algorithm>
#include <vector>

#include "framework/data/LevelManager.h"
#include "framework/data/Preference.h"
#include "framework/data/Profile.h"
#include "framework/ui/PauseLevelList.h"
#include "framework/ui/SceneManager.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Application.h"
#include "platform/engine/GamePause.h"
#include "platform/engine/Log.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/World.h"
#include "platform/render/Screen.h"
#include "platform/ui/PauseScreens.h"

namespace Kestrane {

namespace {

// Whether the popup was asked for and has not come up yet, per world.
struct PauseRequest {
  bool pending = false;
};
PauseRequest& Pending() { return Engine::World::Require().Get<PauseRequest>(); }

constexpr int kSortingOrder = 100;  // over the scenes, the shields and the debug menu
Engine::Ref<PausePopup> gShown;

bool Setting(Engine::PauseSetting s) {
  const Preference* options = Preference::Get();
  switch (s) {
    case Engine::PauseSetting::Sfx: return options->SfxOn();
    case Engine::PauseSetting::Music: return options->MusicOn();
    case Engine::PauseSetting::Vibration: return options->VibrationOn();
    case Engine::PauseSetting::FullScreen: return Engine::Screen::fullScreen();
  }
  return false;
}

void SetSetting(Engine::PauseSetting s, bool on) {
  Preference* options = Preference::Get();
  switch (s) {
    case Engine::PauseSetting::Sfx: options->SetSfxOn(on); break;
    case Engine::PauseSetting::Music: options->SetMusicOn(on); break;
    case Engine::PauseSetting::Vibration: options->SetVibrationOn(on); break;
    // Returns early because the display mode is kept by the screen, not in Preference, and has no
    // bearing on the mixer.
    case Engine::PauseSetting::FullScreen: Engine::Screen::SetFullScreen(on); return;
  }
  ApplySoundSwitches();
}

}  // namespace

void ApplySoundSwitches() {
  const Preference* options = Preference::Get();
  auto& audio = Engine::World::Require().Get<Engine::AudioSystem>();
  audio.setGroupMuted(Engine::AudioGroup::Effects, !options->SfxOn());
  audio.setGroupMuted(Engine::AudioGroup::Music, !options->MusicOn());
}

// The active test matters because a popup parked for reuse or hidden under another one is still
// referenced by gShown.
PausePopup* PausePopup::Shown() { return gShown && gShown->isActiveAndEnabled() ? gShown.get() : nullptr; }

void PausePopup::Request() {
  // The open is only queued, so until Init runs Shown() cannot tell that it is coming; the flag
  // stops a second request in that gap.
  if (Shown() || Pending().pending) return;
  Pending().pending = true;
  SceneManager::OpenPopup(SceneID::Pause);
}

// The stored value keeps levels open after the profile goes back: stored 7 with the profile at 3
// gives 7. A new player gets 1.
int PausePopup::LevelReached() {
  return std::max({1, static_cast<int>(Profile::Level()), Engine::PlayerPrefs::GetInt(LevelReachedKey, 1)});
}

void PausePopup::Awake() {
  auto* screens = gameObject().GetComponent<Engine::PauseScreens>();
  if (!screens) screens = gameObject().AddComponent<Engine::PauseScreens>();
  _screens = screens;
  Engine::PauseActions actions;
  actions.resume = [] { SceneManager::ClosePopup(); };
  // The manager starts the reload once the close has ended, by which time AnimateOut has resumed
  // game time.
  actions.restart = [] {
    SceneManager::ClosePopup();
    SceneManager::ReloadScene(SceneID::Gameplay);
  };
  actions.levels = [] {
    std::vector<Engine::PauseLevel> list;
    const auto& names = LevelManager::Levels();
    const int reached = LevelReached();
    // Entries count from 0 and profile levels from 1, so with 3 reached, entries 0 to 2 are open.
    // ChooseLevel gets entry + 1 for the same reason.
    for (std::size_t i = 0; i < names.size(); ++i)
      list.push_back({names[i], static_cast<int>(i) + 1 <= reached});
    return list;
  };
  actions.chooseLevel = [this](int entry) { ChooseLevel(entry + 1); };
  // The framework's virtualised list, however long the level list grows.
  actions.showLevels = [this](Engine::ScrollRect& scroll, const std::vector<Engine::PauseLevel>& levels) {
    // Attached once, as the scroll content must be empty for it; later calls just replace the
    // levels.
    if (!_levelList) _levelList = PauseLevelList::Attach(scroll, [this](int entry) { ChooseLevel(entry + 1); });
    _levelList->Show(levels);
  };
  actions.setting = Setting;
  actions.setSetting = SetSetting;
  actions.quit = [] {
    Engine::Debug::Log("quit from the pause panel");
    Engine::Application::Quit();
  };
  _screens->Build(std::move(actions), kSortingOrder);
}

void PausePopup::Init(const std::any&) {
  Pending().pending = false;
  gShown = this;
  if (!Engine::GamePause::paused()) Engine::Debug::Log("game paused");
  Engine::GamePause::Pause();
  _screens->Show(Engine::PauseScreens::Panel::Pause);
}

void PausePopup::OnBackButtonPressed() { _screens->Back(); }

void PausePopup::AnimateOut() {
  if (Engine::GamePause::paused()) Engine::Debug::Log("game resumed");
  // Resumes before the base call, which may report the exit at once and let the manager park or
  // destroy this popup.
  Engine::GamePause::Resume();
  Popup::AnimateOut();
}

void PausePopup::OnDestroy() {
  // Another popup may have taken over gShown by now, and its reference must stay.
  if (gShown.get() == this) gShown = nullptr;
}

void PausePopup::ChooseLevel(int level) {
  if (level < 1 || level > LevelReached()) return;  // a locked level
  // Saved before the profile is lowered. With 5 stored and the profile at 8, choosing 2 stores 8
  // first; in the other order LevelReached would fall to 5 and lock levels 6 to 8.
  Engine::PlayerPrefs::SetInt(LevelReachedKey, LevelReached());
  Profile::SetLevel(level);
  SceneManager::ClosePopup();
  SceneManager::ReloadScene(SceneID::Gameplay);
}

STACKWAY_REGISTER_TYPE(PausePopup, "Kestrane::PausePopup") { type.Base<Popup>(); }

}  // namespace Kestrane
