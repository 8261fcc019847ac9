// The framework flow's pause popup as it ships: opened by the back key when no
// other popup is up and closed by it like any popup, freezing game time
// meanwhile; its level choice and switches.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "framework/data/Preference.h"
#include "framework/data/Profile.h"
#include "framework/ui/Gameplay.h"
#include "framework/ui/Level.h"
#include "framework/ui/PauseControl.h"
#include "framework/ui/PausePopup.h"
#include "framework/ui/SceneManager.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Files.h"
#include "platform/engine/GamePause.h"
#include "platform/engine/Object.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/PauseScreens.h"
#include "tests/framework/ui/FrameworkUiFixture.h"

namespace FrameworkUiTest {
namespace {

using Engine::PauseScreens;
using Kestrane::Gameplay;
using Kestrane::PausePopup;

// Runs the shipped scenes over generated levels. Boot takes the place of the fixture's Start here:
// it loads the GameManager scene, so the scratch Boot scene is not used.
class PausePopupTest : public Fixture {
 protected:
  void SetUp() override {
    // The three scenes lose their roots with game components on the way; settings.json lies
    // outside scenes/ and is copied unchanged.
    for (const char* file : {"scenes/GameManager.json", "scenes/Gameplay.json", "scenes/Pause.json", "settings.json"})
      Write(file, ShippedForTheFramework(file));
    // A test that needs a longer list calls WriteLevels again before Boot, which overwrites this
    // one.
    WriteLevels(6);
  }
  // Levels L1..Ln in the level list.
  void WriteLevels(int n) {
    std::string csv = "Level\n";
    for (int i = 1; i <= n; ++i) {
      const std::string name = "L" + std::to_string(i);
      csv += name + "\n";
      Write("Resources/Levels/" + name + ".json",
            R"({"objects": [{"name": ")" + name + R"(", "components": [{"type": "Kestrane::Level"}]}]})");
    }
    Write("Resources/Levels.csv", csv);
  }
  Engine::Button* Focused() const { return world->Get<Engine::FocusNavigator>().focused(); }
  std::string FocusedName() const { return Focused() ? Focused()->gameObject().name() : "(none)"; }
  void Boot(int level) {
    world = std::make_unique<Engine::World>(Config());
    // The size is set before the scene loads, so that its layout meets a 540 by 960 screen from
    // the start.
    Engine::Screen::SetHeadlessSize(540, 960);
    ASSERT_TRUE(world->LoadSceneNow("GameManager"));
    Kestrane::PauseControl::Create();
    // No frame has been stepped by hand since the load, so the level is in place before the loop
    // below drives the gameplay scene to build it.
    Kestrane::Profile::SetLevel(level);
    // At 1/60 s a frame this allows 15 seconds. The loop ends quietly at the limit, so the
    // assertion after it is what reports a level that was not built.
    for (int i = 0; i < 900 && !(Gameplay::Instance() && Gameplay::Instance()->Level()); ++i) world->Step();
    ASSERT_TRUE(Gameplay::Instance() && Gameplay::Instance()->Level());
    world->StepSeconds(0.6);
  }
  // Press and release fall into different frames, so the key is seen as held for one step. A tap
  // takes 21 frames in all, about a third of a second.
  void Tap(Engine::KeyCode key) {
    auto& input = world->Get<Engine::InputSystem>().state();
    input.Push(Engine::InputEvent::Key(key, true));
    world->Step();
    input.Push(Engine::InputEvent::Key(key, false));
    Frames(20);  // the popup's scene loads and animates
  }
  PauseScreens::Panel Shown() const {
    return PausePopup::Shown() ? PausePopup::Shown()->screens()->shown() : PauseScreens::Panel::None;
  }
  std::string BuiltLevel() const {
    std::string name = Gameplay::Instance()->Level()->gameObject().name();
    // Cuts the copy's suffix, "L2(Clone)" to "L2"; a name without a bracket is kept whole. Needs a
    // built level, as nothing is checked for null.
    return name.substr(0, name.find('('));
  }
};

TEST_F(PausePopupTest, BackOpensThePopupWhenNoneIsUpAndClosesItLikeAnyPopup) {
  Boot(1);
  Tap(Engine::KeyCode::Escape);
  ASSERT_EQ(Shown(), PauseScreens::Panel::Pause);
  EXPECT_EQ(Kestrane::SceneManager::VisiblePopups().size(), 1u);
  EXPECT_TRUE(Engine::GamePause::paused());
  const float frozen = Engine::Time::time();
  Frames(60);
  // Exact equality of floats is right here: a frozen clock must not move at all over the sixty
  // frames.
  EXPECT_EQ(Engine::Time::time(), frozen);

  // Back from a panel inside the popup goes to the pause panel, then closes it.
  PausePopup::Shown()->screens()->FindButton("Settings Button")->Click();
  EXPECT_EQ(Shown(), PauseScreens::Panel::Settings);
  Tap(Engine::KeyCode::Escape);
  EXPECT_EQ(Shown(), PauseScreens::Panel::Pause);
  Tap(Engine::KeyCode::Escape);
  EXPECT_EQ(PausePopup::Shown(), nullptr);
  EXPECT_TRUE(Kestrane::SceneManager::VisiblePopups().empty());
  EXPECT_FALSE(Engine::GamePause::paused());
  // The frames that Tap steps after the popup has closed are enough for game time to move on
  // again.
  EXPECT_GT(Engine::Time::time(), frozen);
}

TEST_F(PausePopupTest, LosingTheWindowsFocusBringsThePopupAndTellsTheServices) {
  Boot(1);
  world->Get<Engine::InputSystem>().state().Push(Engine::InputEvent::Focus(false));
  Frames(20);
  EXPECT_EQ(Shown(), PauseScreens::Panel::Pause);
  EXPECT_TRUE(Engine::GamePause::paused());
  // The ad mediation stand-in heard the application pause, as on a phone.
  const auto log = Engine::Files::ReadAll(Config().dataDir / "events" / "ads.jsonl");
  ASSERT_TRUE(log);
  EXPECT_NE(log->find("onApplicationPause"), std::string::npos);
}

TEST_F(PausePopupTest, TheLevelChoiceOpensReachedLevelsAndSetsTheProfilesLevel) {
  Boot(4);
  Tap(Engine::KeyCode::P);
  ASSERT_EQ(Shown(), PauseScreens::Panel::Pause);
  // This reference belongs to the open popup and must not be used after a level has been chosen,
  // since that closes it.
  PauseScreens& screens = *PausePopup::Shown()->screens();
  screens.FindButton("Levels Button")->Click();
  for (int level = 1; level <= 6; ++level) {
    Engine::Button* b = screens.FindButton("Level " + std::to_string(level) + " Button");
    ASSERT_NE(b, nullptr) << level;
    // The profile stands at 4, so buttons 1 to 4 can be pressed, while 5 and 6 exist but are
    // locked.
    EXPECT_EQ(b->interactable(), level <= 4) << level;
  }
  Engine::Ref<Gameplay> before = Gameplay::Instance();
  screens.FindButton("Level 2 Button")->Click();
  // Waiting for the old scene's Ref to empty is essential: the old Gameplay still has its level,
  // so the other two conditions alone would end the loop at once. The limit is 120 frames, two
  // seconds.
  for (int i = 0; i < 120 && (before || !Gameplay::Instance() || !Gameplay::Instance()->Level()); ++i) world->Step();
  EXPECT_EQ(Kestrane::Profile::Level(), 2);
  EXPECT_EQ(BuiltLevel(), "L2");
  EXPECT_EQ(PausePopup::Shown(), nullptr);
  EXPECT_FALSE(Engine::GamePause::paused());
  // The furthest level stays open after going back to an early one.
  EXPECT_EQ(PausePopup::LevelReached(), 4);
}

TEST_F(PausePopupTest, KeysAloneWalkALongLevelChoiceThroughItsRecycledRowsAndChooseALevelOutOfTheFirstView) {
  // Replaces the six levels from SetUp before the world exists. Twenty are more than the view
  // shows, and with the profile at 15 the last five are locked.
  WriteLevels(20);
  Boot(15);
  Tap(Engine::KeyCode::P);
  Tap(Engine::KeyCode::DownArrow);
  Tap(Engine::KeyCode::DownArrow);
  ASSERT_EQ(FocusedName(), "Levels Button");
  Tap(Engine::KeyCode::Return);
  ASSERT_EQ(Shown(), PauseScreens::Panel::Levels);
  EXPECT_EQ(FocusedName(), "Level 1 Button");
  PauseScreens& screens = *PausePopup::Shown()->screens();
  // Only the rows in sight are alive: the last levels have none yet.
  EXPECT_EQ(screens.FindButton("Level 20 Button"), nullptr);

  // The focused level's row stands whole inside the list's viewport.
  auto inView = [&] {
    const Engine::Transform& row = *Focused()->transform().parent();
    const float top = -row.gameObject().GetComponent<Engine::RectTransform>()->anchoredPosition().y;
    const float scrolled = row.parent()->gameObject().GetComponent<Engine::RectTransform>()->anchoredPosition().y;
    const float height = row.parent()->parent()->gameObject().GetComponent<Engine::RectTransform>()->rect().height;
    return top >= scrolled - 0.01f && top + PauseScreens::kRowHeight <= scrolled + height + 0.01f;
  };
  struct Walk {
    Engine::KeyCode key;
    int from, to;  // the levels focused along the way
  };
  const Walk walks[] = {
      {Engine::KeyCode::DownArrow, 2, 15},  // down past the first view, row after recycled row
      {Engine::KeyCode::UpArrow, 14, 8},    // and up again above the rows in sight
  };
  for (const Walk& w : walks) {
    // Both ends are included: the walk down covers 2 to 15 and stops at 16, the walk up covers 14
    // to 8 and stops at 7.
    for (int level = w.from; level != w.to + (w.to > w.from ? 1 : -1); level += (w.to > w.from ? 1 : -1)) {
      Tap(w.key);
      // This must come before inView, which uses the focused button without a null check; with no
      // focus the name is "(none)" and the test ends here.
      ASSERT_EQ(FocusedName(), "Level " + std::to_string(level) + " Button");
      ASSERT_TRUE(inView()) << level;
    }
    if (w.key == Engine::KeyCode::DownArrow) {
      // Past the last open level the focus leaves the list, and comes back to it.
      Tap(Engine::KeyCode::DownArrow);
      EXPECT_EQ(FocusedName(), "Levels Back Button");
      // Coming back to 15 also sets up the second walk, whose first step up is expected to land on
      // 14.
      Tap(Engine::KeyCode::UpArrow);
      EXPECT_EQ(FocusedName(), "Level 15 Button");
    }
  }
  Engine::Ref<Gameplay> before = Gameplay::Instance();
  // The walk up ended on level 8, so Return chooses that one.
  Tap(Engine::KeyCode::Return);
  for (int i = 0; i < 120 && (before || !Gameplay::Instance() || !Gameplay::Instance()->Level()); ++i) world->Step();
  EXPECT_EQ(Kestrane::Profile::Level(), 8);
  EXPECT_EQ(BuiltLevel(), "L8");
  EXPECT_EQ(PausePopup::Shown(), nullptr);
}

TEST_F(PausePopupTest, SwitchesGoToThePreferencesAndTheMixerAtOnceAndSurviveARestart) {
  Boot(1);
  Tap(Engine::KeyCode::Escape);
  ASSERT_EQ(Shown(), PauseScreens::Panel::Pause);
  PauseScreens& screens = *PausePopup::Shown()->screens();
  screens.FindButton("Settings Button")->Click();
  // The switches start on, so one click each turns them off.
  screens.FindButton("Sfx Switch")->Click();
  screens.FindButton("Music Switch")->Click();
  screens.FindButton("Vibration Switch")->Click();
  auto& audio = world->Get<Engine::AudioSystem>();
  // No frame is stepped between the clicks and these checks, so the mixer must have been changed
  // by the click itself.
  EXPECT_TRUE(audio.groupMuted(Engine::AudioGroup::Effects));
  EXPECT_TRUE(audio.groupMuted(Engine::AudioGroup::Music));
  EXPECT_FALSE(Kestrane::Preference::Get()->VibrationOn());
  // The fallback of 1 differs from the expected 0, so a value that was not stored would fail the
  // check.
  EXPECT_EQ(Engine::PlayerPrefs::GetInt("Sfx", 1), 0);
  EXPECT_EQ(Engine::PlayerPrefs::GetInt("Music", 1), 0);
  world.reset();  // the ordinary end of a run writes the store

  Boot(1);
  // Fetched anew, because audio and screens referred to objects of the world that was just
  // destroyed. The second world uses the same data folder and so finds the saved switches.
  auto& again = world->Get<Engine::AudioSystem>();
  EXPECT_TRUE(again.groupMuted(Engine::AudioGroup::Effects));
  EXPECT_TRUE(again.groupMuted(Engine::AudioGroup::Music));
  EXPECT_FALSE(Kestrane::Preference::Get()->SfxOn());
  EXPECT_FALSE(Kestrane::Preference::Get()->VibrationOn());
}

}  // namespace
}  // namespace FrameworkUiTest
