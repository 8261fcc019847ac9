// Every behaviour of the game is met in a shipped level and does its part there
// while the autoplay bot plays the level to its end: the people who cheer for a
// loaded vehicle, the ball the keys roll about, what is torn away or popped by
// a touch, the arch over the unloading plate, the marked crossing cars, and the
// parcels a bus takes on from the road.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "game/AutoDriver.h"
#include "game/BusController.h"
#include "game/Car.h"
#include "game/ColliderActive.h"
#include "game/ColliderDestroy.h"
#include "game/Enemy.h"
#include "game/InGameUI.h"
#include "game/Movement.h"
#include "game/Multiplicator.h"
#include "game/Passenger.h"
#include "platform/anim/Animator.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "tests/game/GameWorld.h"

namespace {

using Engine::Object;

// Objects tagged "Box" in a bus level: parcels the bus takes on from the road.
std::vector<Object*> BusParcels() {
  if (!BusController::instance) return {};
  return Object::FindGameObjectsWithTag("Box");
}

struct Showing {
  const char* what;
  // How many of it the loaded level holds.
  std::function<size_t()> present;
  // Taken at the level's start, checked after its end; both run in the level's world.
  std::function<std::function<void(GameWorld&)>(GameWorld&)> watch;
};

template <class T>
size_t CountOf() {
  return Engine::FindObjectsOfType<T>().size();
}

const Showing kShowings[] = {
    {"cheering people", CountOf<Passenger>,
     [](GameWorld&) {
       for (Passenger* p : Engine::FindObjectsOfType<Passenger>())
         EXPECT_FALSE(p->animator->enabled()) << "still before the first box";
       return [](GameWorld&) {
         for (Passenger* p : Engine::FindObjectsOfType<Passenger>())
           EXPECT_TRUE(p->animator->enabled()) << "cheering for the load";
       };
     }},
    {"the ball the keys roll", CountOf<Movement>,
     [](GameWorld&) {
       return [](GameWorld& game) {
         Movement* ball = Engine::FindObjectsOfType<Movement>().front();
         ASSERT_TRUE(ball->GetComponent<Engine::CharacterController>()) << "it added its mover";
         const Engine::Vector3 before = ball->transform().position();
         game.PressKey(Engine::KeyCode::RightArrow);
         game.StepSeconds(1);
         game.ReleaseKey(Engine::KeyCode::RightArrow);
         game.Step();
         const Engine::Vector3 after = ball->transform().position();
         EXPECT_GT(after.x - before.x, 1.5f) << "rolled right";
         EXPECT_GT(after.y, -0.5f) << "still on the ground";
       };
     }},
    {"what a touch tears away", CountOf<ColliderDestroy>,
     [](GameWorld&) {
       const size_t at = CountOf<ColliderDestroy>();
       return [at](GameWorld&) { EXPECT_LT(CountOf<ColliderDestroy>(), at) << "the start ribbon was torn"; };
     }},
    {"the multiplier arch", CountOf<Multiplicator>,
     [](GameWorld&) {
       return [](GameWorld&) { EXPECT_TRUE(Multiplicator::instance) << "the arch claimed the slot"; };
     }},
    {"marked crossing cars", [] { return std::min(CountOf<Enemy>(), CountOf<ColliderActive>()); },
     [](GameWorld&) { return [](GameWorld&) {}; }},
    {"parcels a bus takes on", [] { return BusParcels().size(); },
     [](GameWorld&) {
       const size_t parcels = BusParcels().size();
       const size_t luggage = BusController::instance->boxList.size();
       return [parcels, luggage](GameWorld& game) {
         EXPECT_TRUE(BusParcels().empty()) << "every parcel was taken on";
         EXPECT_EQ(static_cast<size_t>(game.count("stock entered step") + game.count("Step hit")), luggage + parcels)
             << "and cashed in and unloaded with the luggage";
       };
     }},
};

TEST(LevelBehaviours, EachIsMetInAShippedLevelThatTheBotWins) {
  const int scenes = [] {
    GameWorld probe(STACKWAY_TEST_CONTENT);
    return Engine::SceneManager::sceneCountInBuildSettings();
  }();
  // The first level that holds each, found without playing.
  std::map<int, std::vector<const Showing*>> byLevel;
  for (const Showing& s : kShowings) {
    int found = -1;
    for (int index = 1; index < scenes && found < 0; ++index) {
      GameWorld game(STACKWAY_TEST_CONTENT);
      Engine::SceneManager::LoadScene(index);
      game.Step(2);
      if (s.present() > 0) found = index;
    }
    EXPECT_GE(found, 1) << s.what << " in no level";
    if (found >= 1) byLevel[found].push_back(&s);
  }
  for (const auto& [index, showings] : byLevel) {
    SCOPED_TRACE(::testing::Message() << "scene " << index);
    GameWorld game(STACKWAY_TEST_CONTENT);
    Engine::SceneManager::LoadScene(index);
    game.Step(2);
    std::vector<std::function<void(GameWorld&)>> checks;
    for (const Showing* s : showings) checks.push_back(s->watch(game));
    AutoDriver driver;
    auto& input = game.world().Get<Engine::InputSystem>().state();
    for (int i = 0; i < 300 * 60 && game.count("Level Success") == 0 && game.count("car hit") == 0; ++i) {
      driver.Decide(input);
      game.Step();
    }
    ASSERT_EQ(game.count("car hit"), 0);
    ASSERT_EQ(game.count("Level Success"), 1);
    for (size_t i = 0; i < checks.size(); ++i) {
      SCOPED_TRACE(showings[i]->what);
      checks[i](game);
    }
    EXPECT_TRUE(game.errors().empty()) << game.errors().front();
  }
}

// A crossing car meets the vehicle with one collider tagged "Car", so one car
// runs the crash rules once; its trigger volume (on an untagged part of it)
// still stops it when the player drives into it.
TEST(LevelBehaviours, EveryShippedCarMeetsWhatItHitsWithOneTaggedCollider) {
  const int scenes = [] {
    GameWorld probe(STACKWAY_TEST_CONTENT);
    return Engine::SceneManager::sceneCountInBuildSettings();
  }();
  int cars = 0;
  for (int index = 1; index < scenes; ++index) {
    SCOPED_TRACE(::testing::Message() << "scene " << index);
    GameWorld game(STACKWAY_TEST_CONTENT);
    Engine::SceneManager::LoadScene(index);
    game.Step(2);
    for (Car* car : Engine::FindObjectsOfType<Car>()) {
      ++cars;
      int tagged = 0, triggers = 0;
      for (Engine::Collider* c : car->GetComponentsInChildren<Engine::Collider>()) {
        tagged += c->gameObject().CompareTag("Car");
        triggers += c->isTrigger;
      }
      EXPECT_EQ(tagged, 1) << car->gameObject().name();
      EXPECT_GE(triggers, 1) << car->gameObject().name() << " keeps its trigger volume";
    }
  }
  EXPECT_GT(cars, 0);
}

TEST(LevelBehaviours, ACarelessHoldCrashesOnceIntoOneCar) {
  GameWorld game(STACKWAY_TEST_CONTENT);
  Engine::SceneManager::LoadScene(1);
  game.StepSeconds(0.5);
  game.Press(0);
  ASSERT_TRUE(game.StepUntilLogged("car hit", 60));
  game.StepSeconds(4);
  EXPECT_EQ(game.count("car hit"), 1);
  EXPECT_TRUE(InGameUI::instance->levelFailedPanel->activeSelf());
}

}  // namespace
