// Level progression through the scene list: the start scene's choice, the next
// and retry buttons, the caption, the panels, the effects and the clip player.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <set>

#include <unistd.h>

#include "game/InGameUI.h"
#include "game/SoundManager.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/engine/Object.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SceneRequests.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/ui/Text.h"
#include "tests/game/GameWorld.h"

namespace {

namespace fs = std::filesystem;
using Engine::PlayerPrefs;
using Engine::SceneManager;

// A scene list of `count` scenes in a folder of this test process's own.
fs::path SceneList(int count, const std::vector<std::string>& names = {}) {
  // The folder name is built from the process id, the scene count and the number of names:
  // SceneList(3) ends in "-3-0", and three scenes with three names end in "-3-3". Calls that agree
  // in both numbers share a folder, even if the names differ.
  fs::path dir = fs::temp_directory_path() /
                 ("stackway-game-" + std::to_string(::getpid()) + "-" + std::to_string(count) + "-" +
                  std::to_string(names.size()));
  WriteSceneList(dir, count, names);
  return dir;
}

// Every scene index loaded while the world runs `seconds`, in order.
std::vector<int> LoadsAfterStart(GameWorld& game, double seconds) {
  // The scene requested just before this call is still pending, so it is recorded too: after
  // LoadScene(0) the first entry is 0 and the second is the start scene's choice.
  std::vector<int> loads;
  auto sub = SceneManager::sceneLoaded.Subscribe(
      [&](Engine::Scene scene, Engine::LoadSceneMode) { loads.push_back(scene.buildIndex()); });
  game.StepSeconds(seconds);
  return loads;
}

// A case without a saved value leaves the "level" key unset, which differs from saving 0.
struct StartCase {
  std::optional<int> saved;
  int scenes;
  std::optional<int> expected;  // none: a draw from 0 .. scenes-2
};

TEST(LevelFlow, StartSceneResumesTheSavedLevel) {
  // With 10 scenes the indexes run from 0 to 9. A saved 8 is resumed, but a saved 9, the last
  // index, or 40, beyond the list, leads to a draw. With 3 scenes the same border lies between 1
  // and 2.
  const StartCase cases[] = {
      {std::nullopt, 10, 1}, {3, 10, 3}, {8, 10, 8},  {9, 10, std::nullopt}, {40, 10, std::nullopt},
      {std::nullopt, 3, 1},  {1, 3, 1},  {2, 3, std::nullopt},
      {std::nullopt, 2, 1},  // one level only: it is replayed rather than drawn
      {0, 10, 1},  {-4, 10, 1},  // a value the game never writes resumes the first level
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "saved " << (c.saved ? std::to_string(*c.saved) : "none") << ", "
                                      << c.scenes << " scenes");
    // Gathers the drawn indexes over all seeds of one case.
    std::set<int> seen;
    // A fixed choice needs one run. A draw is repeated with seeds 1 to 50, so that each of up to
    // nine possible indexes has ample chance to turn up.
    for (uint32_t seed = 1; seed <= (c.expected ? 1u : 50u); ++seed) {
      GameWorld game(SceneList(c.scenes), seed);
      if (c.saved) PlayerPrefs::SetInt("level", *c.saved);
      SceneManager::LoadScene(0);
      const auto loads = LoadsAfterStart(game, 0.1);
      // Stops the test before the two entries are read; a shorter list would be indexed past its
      // end.
      ASSERT_GE(loads.size(), 2u);
      ASSERT_EQ(loads[0], 0);
      if (c.expected) {
        EXPECT_EQ(loads[1], *c.expected);
        // Checked for fixed choices only: a drawn 0 reloads the start scene, which draws again, so
        // the active scene may by then be a later draw.
        EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), *c.expected);
      } else {
        EXPECT_GE(loads[1], 0);
        EXPECT_LE(loads[1], c.scenes - 2) << "the last level is never drawn";
        seen.insert(loads[1]);
      }
    }
    if (!c.expected) {
      // For 10 scenes this asks for 9 different indexes. Together with the bounds above, that
      // means each of 0 to 8 was drawn at least once.
      EXPECT_EQ(seen.size(), static_cast<size_t>(c.scenes - 1)) << "the draw covers the list but its last level";
      EXPECT_TRUE(seen.count(0)) << "the start scene can be drawn (and then draws again)";
    }
  }
}

// The list holds just the start scene, so there is nothing to move on to. The scene must stay
// active and the error must be logged once, not on each frame.
TEST(LevelFlow, StartSceneWithNoLevelSaysSo) {
  GameWorld game(SceneList(1));
  SceneManager::LoadScene(0);
  game.StepSeconds(0.2);
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 0);
  EXPECT_EQ(game.errors(), std::vector<std::string>{"the scene list holds no level to play"});
}

// Describes one press of the next button: the scene in play, the two saved values before it, and
// what must be loaded and saved after it.
struct NextCase {
  int active;
  std::optional<int> level, presses;
  int scenes;
  std::optional<int> expected;       // none: a draw from 0 .. scenes-2
  std::optional<int> levelAfter;     // none: "level" left as it was
  int pressesAfter;
};

TEST(LevelFlow, NextButtonMovesOnThroughTheList) {
  // The next level follows the saved "level", not the scene in play: on scene 5 with 9 saved the
  // result is a draw, not 6. An unset press count acts as 1, so the first press saves 2.
  const NextCase cases[] = {
      {1, std::nullopt, std::nullopt, 10, 2, 2, 2},  // a fresh device
      {3, 3, 5, 10, 4, 4, 6},
      {8, 8, 1, 10, 9, 9, 2},
      {9, 9, 7, 10, std::nullopt, std::nullopt, 8},  // past the last level: a draw, "level" stays
      {5, 9, 2, 10, std::nullopt, std::nullopt, 3},
      // Started on the last level with little saved progress: the list ends, so a draw.
      {9, std::nullopt, std::nullopt, 10, std::nullopt, std::nullopt, 2},
      {1, std::nullopt, std::nullopt, 2, 1, std::nullopt, 2},  // one level: replayed
      // The press count stops at the largest integer instead of wrapping round.
      {3, 3, std::numeric_limits<int>::max() - 1, 10, 4, 4, std::numeric_limits<int>::max()},
      {3, 3, std::numeric_limits<int>::max(), 10, 4, 4, std::numeric_limits<int>::max()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "on " << c.active << " of " << c.scenes);
    GameWorld game(SceneList(c.scenes), 7);
    if (c.level) PlayerPrefs::SetInt("level", *c.level);
    if (c.presses) PlayerPrefs::SetInt("continueLevelnumber", *c.presses);
    SceneManager::LoadScene(c.active);
    // Lets the requested scene load and its interface register itself as the instance used below.
    game.Step(2);
    ASSERT_TRUE(InGameUI::instance);
    // Subscribed after the first load, so loads[0] is the scene the button asked for.
    std::vector<int> loads;
    auto sub = SceneManager::sceneLoaded.Subscribe(
        [&](Engine::Scene scene, Engine::LoadSceneMode) { loads.push_back(scene.buildIndex()); });
    // Calls the method by its registered name, so the test also fails if that name is missing from
    // the registry.
    Engine::CallMethod(*InGameUI::instance, "OnNextButtonPress");
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), c.active) << "the load waits for the next frame";
    game.Step();
    ASSERT_FALSE(loads.empty());
    // After a draw only the first load is checked, and only against the upper bound, as a drawn
    // start scene goes on to load another.
    if (c.expected)
      EXPECT_EQ(loads[0], *c.expected);
    else
      EXPECT_LE(loads[0], c.scenes - 2);
    // No case stores -100, so as a default it tells an unset key from a saved one. Where "level"
    // must stay, a case that saved none expects -100 again.
    if (c.levelAfter)
      EXPECT_EQ(PlayerPrefs::GetInt("level", -100), *c.levelAfter);
    else
      EXPECT_EQ(PlayerPrefs::GetInt("level", -100), c.level.value_or(-100));
    EXPECT_EQ(PlayerPrefs::GetInt("continueLevelnumber", -100), c.pressesAfter);
  }
}

// Breaks one level file and checks both ways into it. The start scene's choice falls back to a
// neighbour, while a press of the next button leaves the player where they are.
TEST(LevelFlow, ALevelThatCannotBeLoadedIsPassedOverWithoutEndingTheGame) {
  struct Case {
    const char* what;
    int saved;
    int broken;
    int nextFrom;  // 0: the start scene's choice; else a next press on this level
    int expected;  // the scene in play afterwards
  } cases[] = {
      {"saved level broken: the earlier neighbour", 3, 3, 0, 2},
      {"first level broken: the next one", 1, 1, 0, 2},
      {"next into a broken level: the player stays", 2, 3, 2, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path dir = fs::temp_directory_path() / ("stackway-game-broken-" + std::to_string(::getpid()));
    // The three cases share one folder, so the broken file of the case before has to go first.
    fs::remove_all(dir);
    WriteSceneList(dir, 6, {});
    // Overwrites a listed level with JSON that breaks off inside its array. The file exists and is
    // still in the list, so the load fails on the content.
    std::ofstream(dir / "scenes" / ("Level " + std::to_string(c.broken) + ".json")) << "{\"objects\": [";
    GameWorld game(dir, 1);
    PlayerPrefs::SetInt("level", c.saved);
    std::vector<std::string> refused;
    auto sub = SceneManager::sceneLoadFailed.Subscribe([&](const std::string& scene) { refused.push_back(scene); });
    SceneManager::LoadScene(c.nextFrom);
    game.Step(3);
    if (c.nextFrom > 0) {
      ASSERT_TRUE(InGameUI::instance);
      Engine::CallMethod(*InGameUI::instance, "OnNextButtonPress");
      game.Step(3);
      // The press does request the broken level, so it is reported as refused once. At the start
      // the level is passed over without such a report, and a single logged error names it
      // instead.
      EXPECT_EQ(refused, std::vector<std::string>{"Level " + std::to_string(c.broken)});
    } else {
      EXPECT_TRUE(refused.empty());
      ASSERT_EQ(game.errors().size(), 1u) << testing::PrintToString(game.errors());
      EXPECT_NE(game.errors()[0].find("scene " + std::to_string(c.broken) + " \"Level " + std::to_string(c.broken) +
                                      "\" cannot be loaded"),
                std::string::npos)
          << game.errors()[0];
    }
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), c.expected);
    // Passing over a broken level must not be counted as a failed load request.
    EXPECT_EQ(game.world().Get<Engine::SceneRequests>().failures(), 0) << "the run would end";
    fs::remove_all(dir);
  }
}

TEST(LevelFlow, RetryReloadsAndKeepsProgress) {
  GameWorld game(SceneList(6));
  PlayerPrefs::SetInt("level", 4);
  PlayerPrefs::SetInt("continueLevelnumber", 3);
  SceneManager::LoadScene(4);
  game.Step(2);
  // The reference follows the interface of the first load. It turns false once that object is
  // destroyed, which proves below that the scene was really reloaded and not just left running.
  Engine::Ref<InGameUI> first = InGameUI::instance;
  ASSERT_TRUE(first);
  Engine::CallMethod(*first, "OnRetryButtonPress");
  game.Step(2);
  EXPECT_EQ(game.count("click button"), 1);
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 4);
  EXPECT_FALSE(first) << "the old scene's interface is gone";
  EXPECT_TRUE(InGameUI::instance) << "the reloaded scene's interface took the slot";
  EXPECT_EQ(PlayerPrefs::GetInt("level"), 4);
  EXPECT_EQ(PlayerPrefs::GetInt("continueLevelnumber"), 3);
}

// The name begins with 7 although its build index is 1, so a caption made from the index would
// fail here.
TEST(LevelFlow, CaptionIsTheSceneNameAsListed) {
  GameWorld game(SceneList(3, {"Start", "7 - Orchard Road", "Level 2"}));
  SceneManager::LoadScene(1);
  game.Step(2);
  ASSERT_TRUE(InGameUI::instance && InGameUI::instance->levelNumber);
  EXPECT_EQ(InGameUI::instance->levelNumber->text(), "LEVEL 7 - Orchard Road");
}

TEST(LevelFlow, SuccessPanelComesAfterTheHeaderGoes) {
  GameWorld game(SceneList(3));
  SceneManager::LoadScene(1);
  game.Step(2);
  ASSERT_TRUE(InGameUI::instance);
  InGameUI& ui = *InGameUI::instance;
  // A delay of 0 still waits for the next step, so the call takes effect in the step below.
  ui.Invoke("LevelCompleted", 0.0f);
  game.Step();
  EXPECT_FALSE(ui.header->activeSelf());
  EXPECT_FALSE(ui.levelCompletePanel->activeSelf());
  // Taken in the frame in which the header went, as the start of the wait for the panel.
  const double hidden = game.world().clock().time();
  ASSERT_TRUE(game.StepUntilLogged("Level Success", 3));
  EXPECT_TRUE(ui.levelCompletePanel->activeSelf());
  // The panel follows 1.3 s later. It can appear only on a frame, so the check allows one frame of
  // 1/60 s, plus a little for rounding.
  EXPECT_NEAR(game.timeOf("Level Success") - hidden, 1.3, 1.0 / 60 + 1e-6);
}

// Unlike success, failure has no wait: one step hides the header and shows the panel.
TEST(LevelFlow, FailurePanelShowsInTheSameFrame) {
  GameWorld game(SceneList(3));
  SceneManager::LoadScene(1);
  game.Step(2);
  ASSERT_TRUE(InGameUI::instance);
  InGameUI& ui = *InGameUI::instance;
  ui.Invoke("LevelFailed", 0.0f);
  game.Step();
  EXPECT_FALSE(ui.header->activeSelf());
  EXPECT_TRUE(ui.levelFailedPanel->activeSelf());
}

TEST(LevelFlow, EveryEffectRequestMakesOneMoreCopy) {
  GameWorld game(SceneList(3));
  SceneManager::LoadScene(1);
  game.Step(2);
  ASSERT_TRUE(InGameUI::instance);
  InGameUI& ui = *InGameUI::instance;
  // Three calls of the same method fall due together. They must not be merged into one, nor may a
  // later effect reuse the copy of an earlier one.
  for (int i = 0; i < 3; ++i) ui.Invoke("MoneyParticle", 0.1f);
  game.StepSeconds(0.2);
  const auto copies = Engine::FindObjectsOfType<Engine::ParticleSystem>();
  ASSERT_EQ(copies.size(), 3u);
  for (auto* p : copies) EXPECT_TRUE(p->isPlaying());
}

TEST(LevelFlow, TheFirstClipPlayerServesEveryLevel) {
  GameWorld game(SceneList(4));
  SceneManager::LoadScene(1);
  game.Step(2);
  // Held across the scene load to show that this very player lives on, not merely that some player
  // exists.
  Engine::Ref<SoundManager> first = SoundManager::instance;
  ASSERT_TRUE(first);
  SceneManager::LoadScene(2);
  game.Step(3);
  EXPECT_TRUE(first) << "it survived the scene load";
  EXPECT_EQ(SoundManager::instance, first);
  // Scene 2 brings a player of its own. Only that component goes; the object it sat on is still
  // found by name, so other parts on it would stay.
  EXPECT_EQ(Engine::FindObjectsOfType<SoundManager>().size(), 1u) << "the new scene's copy removed itself";
  EXPECT_TRUE(Engine::Object::Find("Sound Manager (scene 2)")) << "its object stays";
}

}  // namespace
