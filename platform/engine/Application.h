#pragma once
// Facts about the running program and requests to it.

#include <string>

#include "platform/engine/WorldConfig.h"

namespace Engine {

enum class RuntimePlatform { LinuxPlayer, Android };

/// How a run ended, for the outcome line of headless runs.
enum class RunOutcome { Running, Success, Failure };

class Application {
 public:
  /// The build's version, e.g. "1.0.0".
  static const std::string& version();
  /// "Stackway".
  static const std::string& productName();
  static RuntimePlatform platform() { return RuntimePlatform::LinuxPlayer; }
  /// Network access as the run was configured (stand-ins never go online).
  static NetworkReachability internetReachability();
  static void setInternetReachability(NetworkReachability r);
  /// Frames per second the window loop aims at; -1 for the platform default.
  static int targetFrameRate();
  static void setTargetFrameRate(int fps);
  /// The data folder (preferences, save file, logs, screenshots).
  static std::string persistentDataPath();
  /// True when another copy of the program holds the data folder: the player's data are not written.
  static bool playerDataReadOnly();
  /// The content folder of this run.
  static std::string contentPath();
  /// True while a world runs and has not shut down.
  static bool isPlaying();
  /// Asks the run to end after the current frame.
  static void Quit();
  /// The game reports that its success or failure panel has been shown.
  static void ReportOutcome(RunOutcome outcome);
  /// Running until the game reports otherwise.
  static RunOutcome outcome();
  /// A flow reports that the level it was to show could not be built (true),
  /// or that one was built since (false). A run ending while a level is
  /// unbuilt exits with 1.
  static void ReportLevelUnbuilt(bool unbuilt);
  static bool levelUnbuilt();
};

}  // namespace Engine
