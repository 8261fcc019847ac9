// The bus levels of the shipped content played by the autoplay bot: it stands
// at every stop until the stop's passengers are on board and wins the level.

#include <gtest/gtest.h>

#include "game/AutoDriver.h"
#include "game/BusController.h"
#include "game/BusStop.h"
#include "game/EnemyMoveBus.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneManager.h"
#include "platform/input/InputSystem.h"
#include "tests/game/GameWorld.h"

namespace {

// Goes through the scenes after the start scene, notes who waits at the stops before the bus
// moves, lets the bot drive, then checks that those same people boarded.
TEST(BusAutoplay, EveryBusLevelIsWonWithEveryPassengerOnBoard) {
  GameWorld probe(STACKWAY_TEST_CONTENT);
  const int scenes = Engine::SceneManager::sceneCountInBuildSettings();
  int busLevels = 0;
  for (int index = 1; index < scenes; ++index) {
    GameWorld game(STACKWAY_TEST_CONTENT);
    Engine::SceneManager::LoadScene(index);
    game.Step(2);
    // Two frames after loading, the registered bus tells a bus level from the other scenes, which
    // are skipped and not counted in busLevels.
    if (!BusController::instance) continue;
    ++busLevels;
    SCOPED_TRACE(::testing::Message() << "scene " << index);
    std::vector<Engine::Ref<EnemyMoveBus>> waiting;
    for (BusStop* stop : Engine::FindObjectsOfType<BusStop>())
      for (auto& person : stop->listCharacterBus)
        if (person) waiting.emplace_back(person->GetComponent<EnemyMoveBus>());
    EXPECT_GE(waiting.size(), 2u) << "stops with people waiting";

    AutoDriver driver;
    auto& input = game.world().Get<Engine::InputSystem>().state();
    // At most 300 * 60 = 18000 frames, five minutes at 60 a second, so a bot that gets stuck fails
    // the checks below instead of hanging.
    for (int i = 0; i < 300 * 60 && game.count("Level Success") == 0 && game.count("car hit") == 0; ++i) {
      driver.Decide(input);
      game.Step();
    }
    EXPECT_EQ(game.count("car hit"), 0);
    EXPECT_EQ(game.count("Level Success"), 1);
    EXPECT_TRUE(game.errors().empty()) << game.errors().front();
    int boarded = 0;
    // A passenger destroyed on the way tests false here and counts as not boarded.
    for (auto& w : waiting) boarded += w && w->isCollider;
    EXPECT_EQ(boarded, static_cast<int>(waiting.size())) << "everyone waiting got on";
  }
  EXPECT_GE(busLevels, 5);
}

}  // namespace
