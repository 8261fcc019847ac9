// The game flow's pause: the level stands still while paused and then
// finishes as usual; the pause button takes its tap for itself; the keys
// alone reach every panel; the level choice loads through the scene list; the
// switches survive a restart and silence what they name.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include <unistd.h>

#include "game/AutoDriver.h"
#include "game/GameManager.h"
#include "game/PauseMenu.h"
#include "game/SoundManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioData.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/LoopbackAudioBackend.h"
#include "platform/engine/GamePause.h"
#include "platform/engine/Object.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/PauseScreens.h"
#include "tests/game/GameWorld.h"
#include "tests/platform/ui/ElementCentre.h"

namespace {

namespace fs = std::filesystem;
using Engine::KeyCode;
using Engine::PauseScreens;
using Engine::SceneManager;

// Returns a reference to the world's own input state, so events pushed here are seen by the next
// step.
Engine::InputState& Input(GameWorld& game) { return game.world().Get<Engine::InputSystem>().state(); }

// Press and release get a frame each, so the game sees the key go down and then up as two separate
// changes.
void TapKey(GameWorld& game, KeyCode key) {
  game.PressKey(key);
  game.Step();
  game.ReleaseKey(key);
  game.Step();
}

// The pointer is moved before the button goes down, so the press lands at the new place and not
// where the pointer was left.
void TapAt(GameWorld& game, Engine::Vector2 at) {
  Input(game).Push(Engine::InputEvent::Pointer(at));
  Input(game).Push(Engine::InputEvent::Button(0, true));
  game.Step();
  Input(game).Push(Engine::InputEvent::Button(0, false));
  game.Step();
}

// Counts the log lines that begin with "time: ", which the tests take as the sign that a hold was
// started. The search is tied to position 0, so the same text further along a line doesn't count.
int HoldLines(const GameWorld& game) {
  int n = 0;
  for (const auto& line : game.lines()) n += line.rfind("time: ", 0) == 0;
  return n;
}

// The shipped first level with the run's pause menu, 0.5 s in.
struct Level {
  // Declared before the menu pointer and built before the constructor's body runs, as the menu
  // needs a world to be created in.
  GameWorld game{STACKWAY_TEST_CONTENT};
  PauseMenu* menu = nullptr;
  explicit Level(int index = 1) {
    // Fixes the screen size before the menu is made, so that positions such as {270, 300} mean the
    // same place on every run.
    Engine::Screen::SetHeadlessSize(540, 960);
    // Made before the level is loaded. The pointer stays in use after a later scene load, so the
    // menu must not belong to a scene.
    menu = PauseMenu::Create();
    SceneManager::LoadScene(index);
    game.StepSeconds(0.5);
  }
  PauseScreens::Panel shown() const { return menu->screens()->shown(); }
};

// Drives the level with the bot, pauses for 60 frames, then drives on to the end. The pause must
// change neither the position, the time nor the log, and must not spoil the run afterwards.
TEST(PauseMenu, APausedSecondFreezesTheLevelAndThenItFinishesAsUsual) {
  Level level;
  GameWorld& game = level.game;
  AutoDriver driver;
  for (int i = 0; i < 240; ++i) {
    // The bot's input goes in before the step, so it acts in that same frame.
    driver.Decide(Input(game));
    game.Step();
  }
  TapKey(game, KeyCode::P);
  ASSERT_EQ(level.shown(), PauseScreens::Panel::Pause);
  ASSERT_TRUE(Engine::GamePause::paused());

  Engine::Transform& vehicle = *GameManager::instance->vehicleParent;
  const Engine::Vector3 where = vehicle.position();
  // Compared exactly later on: while paused the time must not advance at all, so no tolerance is
  // wanted.
  const float when = Engine::Time::time();
  // A count is enough, since lines are only added: one new line during the pause would change it.
  const size_t said = game.lines().size();
  for (int i = 0; i < 60; ++i) {  // the bot keeps pressing: its presses land on the panel
    driver.Decide(Input(game));
    game.Step();
  }
  EXPECT_EQ(vehicle.position(), where);
  EXPECT_EQ(Engine::Time::time(), when);
  EXPECT_EQ(game.lines().size(), said) << game.lines().back();

  TapKey(game, KeyCode::P);
  EXPECT_EQ(level.shown(), PauseScreens::Panel::None);
  EXPECT_FALSE(Engine::GamePause::paused());
  // Ends at success, at a crash or after 7200 frames, whichever comes first. A level that hangs
  // therefore fails the check below instead of running for ever.
  for (int i = 0; i < 120 * 60 && game.count("Level Success") == 0 && game.count("car hit") == 0; ++i) {
    driver.Decide(Input(game));
    game.Step();
  }
  EXPECT_EQ(game.count("Level Success"), 1);
  EXPECT_EQ(game.count("car hit"), 0);
  // The message is built only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(game.errors().empty()) << game.errors().front();
}

TEST(PauseMenu, TapsOnThePauseButtonAndOnResumeStartNoHold) {
  Level level;
  GameWorld& game = level.game;
  // Asks for the button's centre as laid out on the screen, so the test doesn't depend on where
  // the layout puts it.
  const auto button = Engine::ElementCentre(game.world(), level.menu->pauseButton()->gameObject());
  ASSERT_TRUE(button);
  TapAt(game, *button);
  ASSERT_EQ(level.shown(), PauseScreens::Panel::Pause);
  const auto resume = Engine::ElementCentre(game.world(), level.menu->screens()->FindButton("Resume Button")->gameObject());
  ASSERT_TRUE(resume);
  TapAt(game, *resume);
  EXPECT_EQ(level.shown(), PauseScreens::Panel::None);
  // Gives a press that slipped through to the level time to start a hold.
  game.StepSeconds(0.5);
  EXPECT_FALSE(GameManager::instance->isUpRun);
  EXPECT_EQ(HoldLines(game), 0);
  // A tap anywhere else still drives, as before.
  TapAt(game, {270, 300});
  // Shows that the count does rise when a tap reaches the level; without this the 0 above would
  // prove little.
  EXPECT_EQ(HoldLines(game), 1);
}

TEST(PauseMenu, EveryPanelWorksWithKeysOnly) {
  Level level(1);
  GameWorld& game = level.game;
  // Level 1 is in play but 3 is saved, so levels up to 3 are open and level 2 can be chosen.
  Engine::PlayerPrefs::SetInt("level", 3);
  TapKey(game, KeyCode::Escape);
  ASSERT_EQ(level.shown(), PauseScreens::Panel::Pause);
  // Looks the focus up afresh on each call, as it moves with the keys and with the panel shown.
  auto focused = [&] { return game.world().Get<Engine::FocusNavigator>().focused()->gameObject().name(); };
  EXPECT_EQ(focused(), "Resume Button");
  // Down twice to the level choice, Return opens it, Down to level 2, Return loads it.
  TapKey(game, KeyCode::DownArrow);
  TapKey(game, KeyCode::DownArrow);
  EXPECT_EQ(focused(), "Levels Button");
  TapKey(game, KeyCode::Return);
  ASSERT_EQ(level.shown(), PauseScreens::Panel::Levels);
  EXPECT_EQ(focused(), "Level 1 Button");
  TapKey(game, KeyCode::DownArrow);
  EXPECT_EQ(focused(), "Level 2 Button");
  TapKey(game, KeyCode::Return);
  // Gives the chosen level time to load before the active scene is read.
  game.Step(2);
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 2);
  EXPECT_EQ(level.shown(), PauseScreens::Panel::None);
  EXPECT_FALSE(Engine::GamePause::paused());
  // The choice is the saved level now; the furthest one stays open.
  EXPECT_EQ(Engine::PlayerPrefs::GetInt("level"), 2);
  // Going back to level 2 lowers the saved level but not the furthest one reached, or level 3
  // would be locked again.
  EXPECT_EQ(Engine::PlayerPrefs::GetInt(PauseMenu::LevelReachedKey), 3);
  // None of those keys drove.
  EXPECT_EQ(HoldLines(game), 0);

  // Settings and back, the quit confirmation and back, then resume: Tab moves too.
  TapKey(game, KeyCode::P);
  for (int i = 0; i < 3; ++i) TapKey(game, KeyCode::Tab);
  EXPECT_EQ(focused(), "Settings Button");
  TapKey(game, KeyCode::Return);
  EXPECT_EQ(level.shown(), PauseScreens::Panel::Settings);
  // Inside a further panel Escape goes back one step to the pause panel; it doesn't resume the
  // game.
  TapKey(game, KeyCode::Escape);
  EXPECT_EQ(level.shown(), PauseScreens::Panel::Pause);
  TapKey(game, KeyCode::UpArrow);
  EXPECT_EQ(focused(), "Quit Button");
  TapKey(game, KeyCode::Return);
  EXPECT_EQ(level.shown(), PauseScreens::Panel::ConfirmQuit);
  TapKey(game, KeyCode::DownArrow);
  EXPECT_EQ(focused(), "Cancel Quit Button");
  TapKey(game, KeyCode::Return);
  EXPECT_EQ(level.shown(), PauseScreens::Panel::Pause);
  // Opening the confirmation and cancelling it must leave no quit request behind.
  EXPECT_FALSE(game.world().quitRequested());
}

// No progress is saved here, so level 1 alone is open. The buttons are clicked directly, without
// taps or keys.
TEST(PauseMenu, LockedLevelsCannotBeChosenAndQuitNeedsItsConfirmation) {
  Level level;
  GameWorld& game = level.game;
  TapKey(game, KeyCode::Escape);
  PauseScreens& screens = *level.menu->screens();
  screens.FindButton("Levels Button")->Click();
  EXPECT_TRUE(screens.FindButton("Level 1 Button")->interactable());
  EXPECT_FALSE(screens.FindButton("Level 2 Button")->interactable());
  // A click on a button that is not interactable must do nothing; two frames would be enough for a
  // wrong load to show.
  screens.FindButton("Level 2 Button")->Click();
  game.Step(2);
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 1);
  screens.FindButton("Levels Back Button")->Click();
  screens.FindButton("Quit Button")->Click();
  // The first button merely opens the confirmation. The request is made by the second click.
  EXPECT_FALSE(game.world().quitRequested());
  screens.FindButton("Confirm Quit Button")->Click();
  EXPECT_TRUE(game.world().quitRequested());
}

// An application-pause listener, as the services are.
struct PauseProbe : Engine::Behaviour {
  // Keeps each call in order, so a repeated or swapped notice shows up in the comparison.
  std::vector<bool> heard;
  void OnApplicationPause(bool paused) override { heard.push_back(paused); }
};

TEST(PauseMenu, LosingTheWindowsFocusPausesAndTellsTheServices) {
  Level level;
  GameWorld& game = level.game;
  auto* probe = game.Make("Services")->AddComponent<PauseProbe>();
  Input(game).Push(Engine::InputEvent::Focus(false));
  game.Step(2);
  EXPECT_TRUE(Engine::GamePause::paused());
  EXPECT_EQ(level.shown(), PauseScreens::Panel::Pause);
  Input(game).Push(Engine::InputEvent::Focus(true));
  game.Step(2);
  // One notice for losing the focus and one for regaining it, though two frames pass after each
  // event.
  EXPECT_EQ(probe->heard, (std::vector<bool>{true, false}));
  // The two states part here: the listeners hear that the application is back, but the game's own
  // pause lasts until the player resumes.
  EXPECT_TRUE(Engine::GamePause::paused()) << "coming back waits for the player";
}

// A tone of a second at half amplitude.
std::unique_ptr<Engine::AudioClip> Tone() {
  // One channel with 22050 samples at 22050 per second gives exactly one second. The sine is
  // scaled by 0.5, so its peak is about 0.5, which the limits in the switch test build on.
  auto data = std::make_shared<Engine::AudioData>();
  data->channels = 1;
  data->frequency = 22050;
  data->samples.resize(22050);
  for (size_t i = 0; i < data->samples.size(); ++i)
    data->samples[i] = 0.5f * static_cast<float>(std::sin(2.0 * M_PI * 440.0 * static_cast<double>(i) / 22050));
  return std::make_unique<Engine::AudioClip>("tone", std::move(data));
}

// Takes absolute values, so a negative swing counts as much as a positive one. Silence, or no
// samples at all, gives 0.
float Peak(const std::vector<float>& samples) {
  float peak = 0;
  for (float v : samples) peak = std::max(peak, std::fabs(v));
  return peak;
}

// The game's clip player and a music source play a tone each; what the mixer hears.
struct Heard {
  float effects = 0, music = 0;
};
// Plays the clip once per group and keeps the loudest sample of each. The groups take turns
// because the mixer's output is a single stream in which they couldn't be told apart.
Heard Listen(Engine::World& world, Engine::LoopbackAudioBackend& mixer, Engine::AudioClip& clip) {
  Heard heard;
  for (Engine::AudioGroup group : {Engine::AudioGroup::Effects, Engine::AudioGroup::Music}) {
    // Drops what was heard before, or the first group's tone would count as the second's.
    mixer.ClearSamples();
    Engine::Object* o = Engine::Object::Create("Speaker");
    auto* source = o->AddComponent<Engine::AudioSource>();
    // Leaves PlayOneShot as the one thing that starts a sound.
    source->playOnAwake = false;
    source->group = group;
    source->PlayOneShot(&clip);
    // At 60 frames a second this is half a second, so the one-second tone is still sounding at the
    // end.
    for (int i = 0; i < 30; ++i) world.Step();
    (group == Engine::AudioGroup::Music ? heard.music : heard.effects) = Peak(mixer.samples());
    // The source is stopped and destroyed, and one more step run, so that it is gone before the
    // next group is measured.
    source->Stop();
    Engine::Destroy(o);
    world.Step();
  }
  return heard;
}

TEST(PauseMenu, SwitchesSurviveARestartAndSilenceWhatTheyName) {
  const fs::path data = fs::temp_directory_path() / ("stackway-pause-" + std::to_string(::getpid()));
  // Starts without saved settings, so the first run finds the switches at their defaults.
  fs::remove_all(data);
  // Made outside both runs, so that it outlives the sources that play it.
  const auto clip = Tone();
  // Each call builds a new world over the same data folder and tears it down at the end, which
  // stands for a restart. What the second run knows of the first can come only from that folder.
  auto run = [&](const std::function<void(Engine::World&, PauseScreens&, Engine::LoopbackAudioBackend&)>& body) {
    Engine::World world(Engine::WorldConfig{.contentDir = STACKWAY_TEST_CONTENT, .dataDir = data});
    auto backend = Engine::LoopbackAudioBackend::Open(44100);
    // A failed ASSERT returns from this lambda alone: the body is skipped, but the test goes on to
    // its next statement.
    ASSERT_NE(backend, nullptr);
    auto& mixer = world.Provide<Engine::AudioBackend>(std::move(backend));
    PauseMenu* menu = PauseMenu::Create();
    world.Step();
    body(world, *menu->screens(), mixer);
  };
  run([&](Engine::World& world, PauseScreens& screens, Engine::LoopbackAudioBackend& mixer) {
    const Heard before = Listen(world, mixer, *clip);
    // Just under the tone's peak of about 0.5, so both groups must play at nearly full level
    // before the switches are tried.
    EXPECT_GT(before.effects, 0.45f);
    EXPECT_GT(before.music, 0.45f);
    // Paused, the music is ducked and the effects are not.
    Engine::GamePause::Pause();
    const Heard paused = Listen(world, mixer, *clip);
    // Resumed before the switches are tested, so the ducking doesn't carry over into the later
    // measurements.
    Engine::GamePause::Resume();
    EXPECT_NEAR(paused.music, before.music * Engine::GamePause::kMusicDuck, 0.02f);
    EXPECT_NEAR(paused.effects, before.effects, 0.02f);
    screens.Show(PauseScreens::Panel::Settings);
    screens.FindButton("Sfx Switch")->Click();
    // The default of 1 makes an unsaved switch fail: 0 can come only from a stored value.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("Sfx", 1), 0);
    const Heard after = Listen(world, mixer, *clip);
    EXPECT_EQ(after.effects, 0.0f) << "sound effects off: silent at once";
    // A lower limit than the 0.45 above: the music need only be clearly audible, not at full
    // level.
    EXPECT_GT(after.music, 0.2f);
    screens.FindButton("Vibration Switch")->Click();
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("Vibration", 1), 0);
  });
  run([&](Engine::World& world, PauseScreens& screens, Engine::LoopbackAudioBackend& mixer) {
    const Heard restarted = Listen(world, mixer, *clip);
    EXPECT_EQ(restarted.effects, 0.0f) << "the switch survived the restart";
    EXPECT_GT(restarted.music, 0.2f);
    screens.Show(PauseScreens::Panel::Settings);
    // Flips both sound switches from their saved state: music goes from on to off and effects from
    // off to on. This shows that a restored switch can be turned back, and that neither one
    // silences the other group.
    screens.FindButton("Music Switch")->Click();
    screens.FindButton("Sfx Switch")->Click();
    const Heard swapped = Listen(world, mixer, *clip);
    EXPECT_GT(swapped.effects, 0.2f);
    EXPECT_EQ(swapped.music, 0.0f);
    // Still off from the first run, and untouched by the two clicks above.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("Vibration", 1), 0);
  });
  // Both worlds are gone by now, so nothing writes to the folder after it is removed.
  fs::remove_all(data);
}

}  // namespace
