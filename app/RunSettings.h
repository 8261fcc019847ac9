#pragma once
// The command line's common settings, shared with every module.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/engine/Log.h"

namespace App {

struct RunSettings {
  bool headless = false;
  /// Frame budget; the run ends after this many frames.
  std::optional<int> frames;
  /// Time budget in simulated seconds.
  std::optional<double> seconds;
  /// Scene index to start with (a flow module may read it differently).
  int level = 0;
  std::filesystem::path dataDir;
  std::filesystem::path contentDir;
  uint32_t seed = 0;
  bool seedGiven = false;
  Engine::LogLevel logLevel = Engine::LogLevel::Info;
  bool logTime = false;
  bool validate = false;
  /// The level flow: "game" (the scene list) or "framework" (its boot scene).
  std::string flow = "game";
  /// True when the frames are paced in real time (window, or no window backend).
  bool realTime = false;
};

}  // namespace App
