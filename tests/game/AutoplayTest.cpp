// The first level of the shipped content played start to finish by the
// autoplay bot, through the same input path a player uses.

#include <gtest/gtest.h>

#include "game/AutoDriver.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/SceneManager.h"
#include "platform/input/InputEvent.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Screen.h"
#include "tests/game/GameWorld.h"

namespace {

// Plays scene `index` with the bot (or, without one, holding from half a second
// on, as a player who just holds would) until "Level Success" or a crash, at
// most `seconds`.
std::vector<std::string> Play(GameWorld& game, int index, double seconds, bool bot = true) {
  Engine::SceneManager::LoadScene(index);
  AutoDriver driver;
  auto& input = game.world().Get<Engine::InputSystem>().state();
  if (!bot) {
    game.StepSeconds(0.5);
    game.Press(0);
  }
  const int frames = static_cast<int>(seconds * 60);
  for (int i = 0; i < frames && game.count("Level Success") == 0 && game.count("car hit") == 0; ++i) {
    if (bot) driver.Decide(input);
    game.Step();
  }
  return game.lines();
}

TEST(Autoplay, FirstLevelRunsItsWholeCourse) {
  GameWorld game(STACKWAY_TEST_CONTENT);
  const auto lines = Play(game, 1, 120);
  EXPECT_EQ(game.count("car hit"), 0);
  EXPECT_TRUE(game.errors().empty()) << game.errors().front();

  // The run's story, in order; other lines (hold times, landings) come between.
  const std::vector<std::string> story = {"Checkpoint entered", "stock entered step", "Step hit",
                                          "test win",           "end point",          "Level Success"};
  size_t next = 0;
  for (const auto& line : lines)
    if (next < story.size() && line == story[next]) ++next;
  EXPECT_EQ(next, story.size()) << "stopped before \"" << (next < story.size() ? story[next] : "") << "\"";
  EXPECT_GE(game.count("stock entered step"), 1);
  EXPECT_EQ(game.count("Step hit"), 1);
  bool released = false;
  for (const auto& line : lines) released |= line.rfind("time: ", 0) == 0;
  EXPECT_TRUE(released) << "the bot let go before the crossing";

  // A tap on the success panel's next button moves on to the second level.
  game.StepSeconds(0.5);
  const float w = static_cast<float>(Engine::Screen::width()), h = static_cast<float>(Engine::Screen::height());
  const Engine::Vector2 button{w / 2, h / 2 + (60 - 200) * w / 1080};  // its place on the card
  auto& input = game.world().Get<Engine::InputSystem>().state();
  input.Push(Engine::InputEvent::Pointer(button));
  input.Push(Engine::InputEvent::Button(0, true));
  game.Step();
  input.Push(Engine::InputEvent::Button(0, false));
  game.Step(3);
  EXPECT_EQ(Engine::SceneManager::GetActiveScene().buildIndex(), 2);
  EXPECT_EQ(Engine::PlayerPrefs::GetInt("level"), 2);
  EXPECT_EQ(Engine::PlayerPrefs::GetInt("continueLevelnumber"), 2);
}

}  // namespace

namespace {

// Every level of the shipped list: a player who just holds meets a car, the bot
// (who lets go in front of crossing streets) reaches the success panel.
TEST(Autoplay, EveryLevelNeedsCareAndCareWins) {
  const int scenes = [] {
    GameWorld probe(STACKWAY_TEST_CONTENT);
    return Engine::SceneManager::sceneCountInBuildSettings();
  }();
  ASSERT_GE(scenes, 11) << "the start scene and at least ten levels";
  for (int index = 1; index < scenes; ++index) {
    SCOPED_TRACE(::testing::Message() << "scene " << index);
    {
      GameWorld game(STACKWAY_TEST_CONTENT);
      Play(game, index, 200, false);
      EXPECT_GE(game.count("car hit"), 1) << "holding all the way crashes";
    }
    GameWorld game(STACKWAY_TEST_CONTENT);
    Play(game, index, 300);
    EXPECT_EQ(game.count("car hit"), 0);
    EXPECT_EQ(game.count("Level Success"), 1);
    EXPECT_TRUE(game.errors().empty()) << game.errors().front();
  }
}

}  // namespace
