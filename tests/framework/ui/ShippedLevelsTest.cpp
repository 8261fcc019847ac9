// The level resources of the framework flow as they ship: the game's levels,
// in the game's order, with their next and retry buttons bound to the
// framework's navigator. (Built with the game's behaviours, which the level
// data names.)
#include <gtest/gtest.h>

#include "framework/data/LevelManager.h"
#include "framework/ui/Level.h"
#include "framework/ui/LevelNavigator.h"
#include "platform/engine/Object.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"

namespace {

// The level resources that ship are the game's levels, in the game's order, with
// their next and retry buttons bound to the framework's navigator.
TEST(ShippedFrameworkFlow, LevelResourcesAreTheGamesLevels) {
  Engine::World world(Engine::WorldConfig{.contentDir = STACKWAY_TEST_CONTENT});
  const std::vector<std::string>& levels = Kestrane::LevelManager::Levels();
  ASSERT_EQ(static_cast<int>(levels.size()) + 1, Engine::SceneManager::sceneCountInBuildSettings());
  for (int i = 0; i < static_cast<int>(levels.size()); ++i) {
    SCOPED_TRACE(levels[i]);
    EXPECT_EQ(levels[i], Engine::SceneManager::NameOfBuildIndex(i + 1));
    Engine::Object* level = Engine::Resources::Load<Engine::Object>("Levels/" + levels[i]);
    ASSERT_NE(level, nullptr);
    EXPECT_NE(level->GetComponent<Kestrane::Level>(), nullptr);
    auto* navigator = level->GetComponent<Kestrane::LevelNavigator>();
    ASSERT_NE(navigator, nullptr);
    EXPECT_EQ(navigator->caption, "LEVEL " + levels[i]);
    int bound = 0;
    for (auto* button : level->GetComponentsInChildren<Engine::Button>(true)) {
      if (button->onClickMethod != "OnNextButtonPress" && button->onClickMethod != "OnRetryButtonPress") continue;
      EXPECT_EQ(button->onClickTarget.get(), level);
      ++bound;
    }
    EXPECT_EQ(bound, 2);
  }
}

}  // namespace
