// The bot's plan takes shortcuts (cars left out while they cannot come near,
// stretches of the cars' routes skipped far from the road). Played side by side
// with a bot that takes none, on every shipped level (waits at crossings, many
// crossing cars, bus stops), it must decide the same on every frame.

#include <gtest/gtest.h>

#include "game/AutoDriver.h"
#include "platform/engine/SceneManager.h"
#include "platform/input/InputState.h"
#include "platform/input/InputSystem.h"
#include "tests/game/GameWorld.h"

namespace {

TEST(AutoplayShortcuts, DecideAsAPlanWithoutShortcutsDoes) {
  const int scenes = [] {
    GameWorld probe(STACKWAY_TEST_CONTENT);
    return Engine::SceneManager::sceneCountInBuildSettings();
  }();
  for (int index = 1; index < scenes; ++index) {
    SCOPED_TRACE(::testing::Message() << "scene " << index);
    GameWorld game(STACKWAY_TEST_CONTENT);
    Engine::SceneManager::LoadScene(index);
    AutoDriver bot, thorough(true);
    auto& input = game.world().Get<Engine::InputSystem>().state();
    Engine::InputState aside;  // the thorough bot's presses go nowhere
    int frame = 0, holds = 0;
    for (; frame < 300 * 60 && game.count("Level Success") == 0 && game.count("car hit") == 0; ++frame) {
      bot.Decide(input);
      thorough.Decide(aside);
      ASSERT_EQ(bot.holding(), thorough.holding()) << "frame " << frame;
      holds += bot.holding();
      game.Step();
    }
    EXPECT_EQ(game.count("Level Success"), 1);
    EXPECT_LT(holds, frame) << "the bot let go somewhere";
  }
}

}  // namespace
