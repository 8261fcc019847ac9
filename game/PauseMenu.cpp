/*
 * Builds the pause button and the panels once, hands the panels a set of callbacks, and then
 * compares input, panel and pause state each frame. Pausing and the visible panel are two separate
 * states; Open and Resume change them together, and Update brings the panel up when the game was
 * paused by something else. Settings go from a switch to the preferences and from there to the
 * sound groups. Awake has to run before Open, Resume or Update, which use the panels without a
 * check.
 */
#include "game/PauseMenu.h"

#include <algorithm>
#include <vector>

#include "platform/audio/AudioSystem.h"
#include "platform/engine/Application.h"
#include "platform/engine/GamePause.h"
#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/PanelKit.h"
#include "platform/ui/PauseScreens.h"

STACKWAY_REGISTER_TYPE(PauseMenu, "PauseMenu") {}

namespace {

using Engine::PauseSetting;

constexpr int kPanelsOrder = 100;     // over every level's interface
constexpr int kButtonOrder = 90;

// Full screen has no preference key and gives null, so callers must deal with it before asking for
// one.
const char* KeyOf(PauseSetting s) {
  switch (s) {
    case PauseSetting::Sfx: return PauseMenu::OptionSfx;
    case PauseSetting::Music: return PauseMenu::OptionMusic;
    case PauseSetting::Vibration: return PauseMenu::OptionVibration;
    case PauseSetting::FullScreen: break;
  }
  return nullptr;
}

bool Setting(PauseSetting s) {
  if (s == PauseSetting::FullScreen) return Engine::Screen::fullScreen();
  return Engine::PlayerPrefs::GetInt(KeyOf(s), 1) > 0;
}

// Both groups are set from the stored values, so it can run after a change to any switch, and at
// the start to bring back the last run's choice.
void ApplySound() {
  auto& audio = Engine::World::Require().Get<Engine::AudioSystem>();
  audio.setGroupMuted(Engine::AudioGroup::Effects, !Setting(PauseSetting::Sfx));
  audio.setGroupMuted(Engine::AudioGroup::Music, !Setting(PauseSetting::Music));
}

void SetSetting(PauseSetting s, bool on) {
  if (s == PauseSetting::FullScreen) {
    Engine::Screen::SetFullScreen(on);
    return;
  }
  Engine::PlayerPrefs::SetInt(KeyOf(s), on ? 1 : 0);
  ApplySound();
}

}  // namespace

PauseMenu* PauseMenu::Create() {
  Engine::Object* o = Engine::Object::Create("Pause Menu");
  Engine::DontDestroyOnLoad(o);
  return o->AddComponent<PauseMenu>();
}

void PauseMenu::Awake() {
  Engine::Object* buttonCanvas = Engine::PanelKit::MakeCanvas("Pause Button Canvas", kButtonOrder);
  buttonCanvas->transform().SetParent(&transform(), false);
  _pauseButton = Engine::PanelKit::AddPauseButton(*buttonCanvas);
  _pauseClick = _pauseButton->onClick.Subscribe([this] { Open(); });

  Engine::Object* panels = Engine::Object::Create("Pause Screens", &transform());
  _screens = panels->AddComponent<Engine::PauseScreens>();
  Engine::PauseActions actions;
  actions.resume = [this] { Resume(); };
  actions.restart = [this] {
    // This object outlives the load, so a panel left up would still cover the reloaded scene.
    Resume();
    Engine::SceneManager::LoadScene(Engine::SceneManager::GetActiveScene().buildIndex());
  };
  actions.levels = [this] {
    std::vector<Engine::PauseLevel> list;
    const int reached = LevelReached();
    // Scene 0 is left out, so entry 0 is scene 1; chooseLevel below adds the 1 back.
    for (int i = 1; i < Engine::SceneManager::sceneCountInBuildSettings(); ++i)
      list.push_back({Engine::SceneManager::NameOfBuildIndex(i), i <= reached});
    return list;
  };
  actions.chooseLevel = [this](int entry) { ChooseLevel(entry + 1); };
  actions.setting = Setting;
  actions.setSetting = SetSetting;
  actions.quit = [] {
    Engine::Debug::Log("quit from the pause panel");
    Engine::Application::Quit();
  };
  _screens->Build(std::move(actions), kPanelsOrder);
}

void PauseMenu::Start() { ApplySound(); }

int PauseMenu::LevelReached() const {
  const int last = Engine::SceneManager::sceneCountInBuildSettings() - 1;
  // The level in play counts as reached too (a run may start at any scene).
  const int reached = std::max({1, Engine::PlayerPrefs::GetInt("level", 1), Engine::PlayerPrefs::GetInt(LevelReachedKey, 1),
                                Engine::SceneManager::GetActiveScene().buildIndex()});
  // Stays within the scene list but never below 1, even for an empty list. A furthest level of 6
  // gives 6 with eight scenes, but 4 with five.
  return std::min(reached, std::max(last, 1));
}

void PauseMenu::ChooseLevel(int sceneIndex) {
  if (sceneIndex < 1 || sceneIndex > LevelReached()) return;  // a locked level
  // Stored before "level" is overwritten, as LevelReached reads that too. Going back from level 5
  // to 2 leaves 5 here, so levels 3 to 5 stay open.
  Engine::PlayerPrefs::SetInt(LevelReachedKey, LevelReached());
  Engine::PlayerPrefs::SetInt("level", sceneIndex);
  Resume();
  Engine::SceneManager::LoadScene(sceneIndex);
}

void PauseMenu::Open() {
  if (!Engine::GamePause::paused()) Engine::Debug::Log("game paused");
  Engine::GamePause::Pause();
  _screens->Show(Engine::PauseScreens::Panel::Pause);
}

void PauseMenu::Resume() {
  // Hiding the panel and ending the pause belong together: if the game stayed paused with no panel
  // up, the next Update would open it again.
  _screens->Show(Engine::PauseScreens::Panel::None);
  if (Engine::GamePause::paused()) Engine::Debug::Log("game resumed");
  Engine::GamePause::Resume();
}

void PauseMenu::Update() {
  using Engine::Input;
  using Engine::KeyCode;
  using Engine::PadButton;
  // Taken once, so a key press that opens the panel does not also count as a step back in the same
  // frame.
  const bool shown = _screens->shown() != Engine::PauseScreens::Panel::None;
  const bool toggle = Input::GetKeyDown(KeyCode::Escape) || Input::GetKeyDown(KeyCode::P) ||
                      Input::GetPadButtonDown(PadButton::Start);
  if (toggle && !shown) Open();
  else if (shown && (toggle || Input::GetPadButtonDown(PadButton::East))) _screens->Back();
  else if (Engine::GamePause::paused() && !shown) Open();  // paused from elsewhere: the window lost focus
  // Asks for the panel again, since the branches above may have just changed it.
  _pauseButton->gameObject().SetActive(_screens->shown() == Engine::PauseScreens::Panel::None);
}
