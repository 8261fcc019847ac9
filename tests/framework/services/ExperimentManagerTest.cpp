/*
 * Checks how the experiment arm is drawn, kept in PlayerPrefs and reported to analytics. One test
 * plants a stored index before the arm is first asked for; the other opens two worlds in turn on
 * one data folder, standing for two runs, to tell a temporary switch from the stored arm.
 */
#include <gtest/gtest.h>

#include "ServicesWorld.h"
#include "framework/services/Analytics.h"
#include "framework/services/ExperimentManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/PlayerPrefs.h"

namespace Kestrane {
namespace {

using Testing::ServicesWorld;

TEST(ExperimentManager, TheKeyCarriesTheVersionAndAStoredArmOutsideTheListIsDrawnAgain) {
  struct Case {
    std::optional<int> stored;
    bool kept;  // the stored arm is used as it is
  };
  // The valid indexes are 0 and 1. An absent value, 2 (just past the end) and -5 lead to a new
  // draw, whose result is checked for range alone.
  const Case cases[] = {{std::nullopt, false}, {0, true}, {1, true}, {2, false}, {-5, false}};
  for (const auto& c : cases) {
    ServicesWorld w;
    const std::string key = "Test_" + Engine::Application::version();
    ASSERT_EQ(ExperimentManager::Key(), key);
    if (c.stored) Engine::PlayerPrefs::SetInt(key, *c.stored);
    const auto arm = ExperimentManager::ActiveExperiment();
    // The fallback -1 is no valid arm, so an index that was never stored fails the next check.
    const int index = Engine::PlayerPrefs::GetInt(key, -1);
    ASSERT_TRUE(index == 0 || index == 1) << "stored " << c.stored.value_or(-99);
    if (c.kept) {
      EXPECT_EQ(index, *c.stored);
    }
    EXPECT_EQ(static_cast<int>(arm), index);
    EXPECT_EQ(ExperimentManager::NewFeatureEnabled(), arm == ExperimentType::NewFeature);
    // One experiment event per run, named after the key and the index.
    ASSERT_EQ(Analytics::PendingEvents().size(), 1u);
    EXPECT_EQ(Analytics::PendingEvents().front().Name, key + "_" + std::to_string(index));
    EXPECT_FALSE(Analytics::PendingEvents().front().Parameters.has_value());
  }
}

TEST(ExperimentManager, ASwitchLastsForTheRunAndTheStoredArmComesBack) {
  Testing::TempFolder data;
  int stored = -1;
  {
    Engine::World world(Engine::WorldConfig{.contentDir = STACKWAY_TEST_CONTENT, .dataDir = data.path, .seed = 3});
    std::vector<std::string> requests;
    SceneRequests::Handlers handlers;
    handlers.reloadGameplay = [&] { requests.push_back("reload"); };
    ScopedSceneRequests scenes(std::move(handlers));
    stored = static_cast<int>(ExperimentManager::ActiveExperiment());
    // The opposite arm, so that the switch is a real change and differs from what is stored.
    const auto other = stored == 0 ? ExperimentType::NewFeature : ExperimentType::Origin;
    ExperimentManager::ChangeTest(other);
    EXPECT_EQ(ExperimentManager::ActiveExperiment(), other);
    EXPECT_EQ(requests, (std::vector<std::string>{"reload"}));
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(ExperimentManager::Key(), -1), stored);
    world.Shutdown();
  }
  // Another seed, so the second run cannot match just by repeating the first run's random
  // sequence.
  Engine::World nextRun(Engine::WorldConfig{.contentDir = STACKWAY_TEST_CONTENT, .dataDir = data.path, .seed = 4});
  EXPECT_EQ(static_cast<int>(ExperimentManager::ActiveExperiment()), stored);
  EXPECT_EQ(Analytics::PendingEvents().back().Name, ExperimentManager::Key() + "_" + std::to_string(stored));
}

}  // namespace
}  // namespace Kestrane
