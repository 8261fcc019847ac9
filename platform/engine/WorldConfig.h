#pragma once
// Settings of one world, fixed at its construction.

#include <cstdint>
#include <filesystem>
#include <string>

namespace Engine {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

struct WorldConfig {
  /// Level data: scenes.json, scenes/, Resources/, audio/, fonts/.
  std::filesystem::path contentDir{};
  /// Persistent data (preferences, save file, logs); empty keeps nothing on disk.
  std::filesystem::path dataDir{};
  /// Seed of Random.
  uint32_t seed = 0;
  /// Frame time of Step() in seconds (real time; game time is scaled).
  double frameTime = 1.0 / 60.0;
  /// What Application::internetReachability() answers.
  NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
  /// True in runs without a window (systems that draw skip their work).
  bool headless = true;
  /// True when another copy of the program holds the data folder: the player's
  /// data (preferences, save file) are read but never written by this one.
  bool playerDataReadOnly = false;
};

}  // namespace Engine
