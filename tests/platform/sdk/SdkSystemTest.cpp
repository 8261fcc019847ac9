#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include <sys/stat.h>

#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/sdk/EngineHost.h"
#include "platform/sdk/EventLog.h"
#include "platform/sdk/SdkSystem.h"

namespace Sdk {
namespace {

struct DataFolder {
  std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("stackway-sdksystem-" + std::to_string(std::random_device{}()));
  DataFolder() { std::filesystem::create_directories(path); }
  ~DataFolder() {
    // With an error_code a failed removal is ignored; the throwing overload could end the program
    // from inside a destructor.
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

TEST(SdkSystem, EachWorldHasItsOwnStandInsTickedEveryFrame) {
  DataFolder data;
  // The temporary stream closes at the end of this statement, so the settings are on disk before
  // the world starts.
  std::ofstream(data.path / SdkSystem::AdSettingsFile) << R"({"interstitial": {"fillRate": 0.25}})";
  Engine::World world(Engine::WorldConfig{.dataDir = data.path});
  auto& services = Services::Current();
  EXPECT_FLOAT_EQ(services.adMediation().settings().interstitial.fillRate, 0.25f);
  bool answered = false;
  services.analytics().CheckAndFixDependenciesAsync([&](DependencyStatus) { answered = true; });
  world.StepSeconds(1);
  EXPECT_TRUE(answered);
  // The event log went to the world's data folder.
  EXPECT_EQ(EventLog::Read(data.path / "events" / "analytics.jsonl").size(), 2u);
  {
    Engine::World other(Engine::WorldConfig{});
    EXPECT_NE(&Services::Current(), &services);
    // A world without a data folder keeps no logs and reports no failure.
    Engine::LogCapture log;
    Services::Current().gameAnalytics().Initialize();
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);
  }
}

TEST(SdkSystem, AFaultySettingsFileIsRefusedWithOneLine) {
  DataFolder data;
  std::ofstream(data.path / SdkSystem::AdSettingsFile) << R"({"banner": {"fillRate": 2}})";
  Engine::World world(Engine::WorldConfig{.dataDir = data.path});
  // Opened after the world is built but before Current() is called, so the one line expected below
  // belongs to that first use.
  Engine::LogCapture log;
  auto& services = Services::Current();
  EXPECT_FLOAT_EQ(services.adMediation().settings().banner.fillRate, 1.0f);
  ASSERT_EQ(log.Count(Engine::LogLevel::Error), 1u);
  EXPECT_NE(log.texts(Engine::LogLevel::Error)[0].find("banner.fillRate"), std::string::npos);
}

TEST(SdkSystem, EventsAFlushCouldNotWriteGoWithTheNextOne) {
  DataFolder data;
  Engine::World world(Engine::WorldConfig{.dataDir = data.path});
  EngineHost host(world);
  const auto file = data.path / "events.jsonl";
  // A FIFO at the log's path makes the flush fail; the flush must leave it in place and keep the
  // text.
  ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
  host.Append(file, "{\"call\": \"first\"}\n");
  Engine::LogCapture log;
  host.Flush();
  EXPECT_TRUE(std::filesystem::is_fifo(file));
  EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u);
  std::filesystem::remove(file);
  host.Append(file, "{\"call\": \"second\"}\n");
  // The path is free again, so this flush writes the kept line first and the new one after it.
  host.Flush();
  EXPECT_EQ(Engine::Files::Read(file).bytes, "{\"call\": \"first\"}\n{\"call\": \"second\"}\n");
}

}  // namespace
}  // namespace Sdk
