/*
 * Loads the "GameManager" scene from fixture data in a headless world, steps it three seconds, and
 * judges the boot by what it leaves behind: the captured log, the recorded scene requests and the
 * event files in a temporary folder. The folder is declared before the world, so it is destroyed
 * after it and the files can still be read at the end of the test.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "ServicesWorld.h"
#include "framework/services/GameManager.h"
#include "platform/engine/SceneManager.h"

namespace Kestrane {
namespace {

// The boot scene of the framework flow, from level data, running headless.
TEST(BootFlow, TheBootSceneBringsTheServicesUpInOrder) {
  Testing::TempFolder data;
  Engine::World world(Engine::WorldConfig{
      .contentDir = std::filesystem::path(STACKWAY_TEST_FIXTURES) / "framework-boot", .dataDir = data.path});
  Engine::LogCapture log;
  std::vector<std::string> requests;
  SceneRequests::Handlers handlers;
  handlers.openGameplayAdditive = [&] { requests.push_back("open Gameplay"); };
  ScopedSceneRequests scenes(std::move(handlers));
  Engine::SceneManager::LoadScene("GameManager");
  world.StepSeconds(3);

  std::vector<std::string> boot;
  for (const auto& line : log.texts()) {
    // rfind limited to position 0 is a prefix test; a line with "Boot: " further in is left out.
    if (line.rfind("Boot: ", 0) == 0) boot.push_back(line);
  }
  EXPECT_EQ(boot, (std::vector<std::string>{
                      "Boot: checking the analytics SDK",
                      "Boot: analytics ready; starting the remote configuration and attribution",
                      "Boot: remote configuration read",
                      "Boot: advertising initialised",
                      "Boot: complete",
                  }));
  EXPECT_EQ(requests, (std::vector<std::string>{"open Gameplay"}));
  EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u) << ::testing::PrintToString(log.texts(Engine::LogLevel::Error));
  EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 0u) << ::testing::PrintToString(log.texts(Engine::LogLevel::Warning));

  // What was sent is in the event logs, and no secret is.
  auto ads = Sdk::EventLog::Read(data.path / "events" / "ads.jsonl");
  // front() below needs at least one record.
  ASSERT_FALSE(ads.empty());
  EXPECT_EQ(ads.front()["call"], "setUserId");
  for (const char* name : {"ads", "analytics", "attribution", "game_analytics", "social"}) {
    std::ifstream in(data.path / "events" / (std::string(name) + ".jsonl"));
    std::string text((std::istreambuf_iterator<char>(in)), {});
    // A file that failed to open reads as empty text, in which neither search below could find
    // anything, so emptiness is ruled out first.
    EXPECT_FALSE(text.empty()) << name;
    EXPECT_EQ(text.find("test-ad-key"), std::string::npos) << name;
    EXPECT_EQ(text.find("testapptoken"), std::string::npos) << name;
  }
}

}  // namespace
}  // namespace Kestrane
