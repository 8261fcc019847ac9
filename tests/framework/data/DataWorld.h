#pragma once
// A world with its own data folder and content folder (the shipped settings
// file copied in), removed afterwards. Several worlds may be opened one after
// the other on the same folders, as successive runs of the game.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "platform/engine/World.h"

namespace DataTest {

class DataWorld : public testing::Test {
 protected:
  void SetUp() override {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    root = std::filesystem::temp_directory_path() /
           (std::string("stackway-") + info->test_suite_name() + "-" + info->name() + "-" +
            std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    dataDir = root / "data";
    contentDir = root / "content";
    std::filesystem::create_directories(dataDir);
    std::filesystem::create_directories(contentDir);
    std::filesystem::copy_file(std::filesystem::path(STACKWAY_TEST_CONTENT) / "settings.json",
                               contentDir / "settings.json");
  }
  void TearDown() override {
    world.reset();
    std::filesystem::remove_all(root);
  }

  /// Opens a fresh world on the same folders (the previous one is shut down first).
  Engine::World& Open() {
    if (world) world->Shutdown();
    world.reset();
    world = std::make_unique<Engine::World>(Engine::WorldConfig{.contentDir = contentDir, .dataDir = dataDir, .seed = 1});
    return *world;
  }

  /// The whole content of a file under the data folder; none when it does not exist.
  std::optional<std::string> ReadData(const std::string& name) const {
    std::ifstream in(dataDir / name, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  void WriteData(const std::string& name, const std::string& text) const {
    std::ofstream(dataDir / name, std::ios::binary) << text;
  }
  void WriteContent(const std::string& name, const std::string& text) const {
    std::filesystem::create_directories((contentDir / name).parent_path());
    std::ofstream(contentDir / name, std::ios::binary) << text;
  }
  /// Names of the files in the data folder.
  std::vector<std::string> DataFiles() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dataDir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  std::filesystem::path root, dataDir, contentDir;
  std::unique_ptr<Engine::World> world;
};

}  // namespace DataTest
