#pragma once
// A headless world with the real stand-ins in a fresh data folder, the
// product's content settings, and the scene requests recorded instead of
// reaching a scene manager.

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/services/SceneRequests.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/sdk/EventLog.h"
#include "platform/sdk/Services.h"

namespace Kestrane::Testing {

struct TempFolder {
  std::filesystem::path path;
  TempFolder() {
    std::random_device device;
    path = std::filesystem::temp_directory_path() / ("stackway-services-" + std::to_string(device()));
    std::filesystem::create_directories(path);
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

struct ServicesWorld {
  TempFolder data;
  Engine::World world{Engine::WorldConfig{.contentDir = STACKWAY_TEST_CONTENT, .dataDir = data.path, .seed = 1}};
  Engine::LogCapture log;
  std::vector<std::string> requests;
  ScopedSceneRequests scenes{SceneRequests::Handlers{
      .openGameplayAdditive = [this] { requests.push_back("open Gameplay additive"); },
      .reloadGameplay = [this] { requests.push_back("reload Gameplay"); },
      .showLoadingShield = [this](bool animate, float opacity,
                                  std::function<void()>) {
        requests.push_back("show shield " + std::string(animate ? "animated " : "") + std::to_string(opacity).substr(0, 3));
      },
      .hideLoadingShield = [this] { requests.push_back("hide shield"); },
  }};

  Sdk::Services& sdk() { return Sdk::Services::Current(); }

  /// Runs frames until `seconds` of (real and game) time have passed.
  void Run(double seconds) { world.StepSeconds(seconds); }
  void Frame() { world.Step(); }

  /// The records of one stand-in's event log.
  std::vector<nlohmann::json> Records(const std::string& name) const {
    Sdk::Services::Current().host().Flush();
    return Sdk::EventLog::Read(data.path / "events" / (name + ".jsonl"));
  }
  /// The records of a log whose "call" is `call`.
  std::vector<nlohmann::json> Calls(const std::string& name, const std::string& call) const {
    std::vector<nlohmann::json> found;
    for (auto& r : Records(name)) {
      if (r["call"] == call) found.push_back(r);
    }
    return found;
  }
  /// Log lines at `level` containing `text`.
  int Lines(Engine::LogLevel level, const std::string& text) const {
    int n = 0;
    for (const auto& line : log.lines()) {
      if (line.level == level && line.text.find(text) != std::string::npos) ++n;
    }
    return n;
  }
};

}  // namespace Kestrane::Testing
