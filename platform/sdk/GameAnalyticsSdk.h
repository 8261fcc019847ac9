#pragma once
// Stand-in of the game-analytics SDK: design events and ad events go to the
// "game_analytics" event log; the remote configuration is a JSON file of
// key/value texts (RemoteConfigFile) read at initialisation, from the path in
// the options (the --remote-config option) or else remote_config.json in the
// data folder. It turns ready a configurable delay after initialisation; for
// tests it can stay never ready, or answer every key with a text that is no
// number and no boolean.

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/sdk/EventLog.h"
#include "platform/sdk/Scheduler.h"

namespace Sdk {

/// What happened to an ad, for ad events.
enum class AdAction { Clicked, Show, FailedShow, RewardReceived };
/// Which kind of ad, for ad events.
enum class AdType { Interstitial, RewardedVideo, Banner };

class GameAnalyticsSdk {
public:
  enum class RemoteMode {
    Normal,      ///< ready after the delay, with the file's values
    NeverReady,  ///< never reports ready
    Malformed,   ///< ready after the delay, every key answered with a text no reader can parse
  };

  struct Options {
    /// The remote configuration file; empty means remote_config.json in the data folder,
    /// where a missing file simply means no values are defined.
    std::filesystem::path remoteConfigFile;
    /// Values to serve instead of any file (tests).
    std::optional<std::map<std::string, std::string, std::less<>>> remoteValues;
    /// Real seconds from initialisation until the remote configuration is ready (>= 0).
    double remoteDelay = 0.5;
    RemoteMode mode = RemoteMode::Normal;
  };

  /// The answer of every key in Malformed mode.
  static constexpr std::string_view kMalformedValue = "#malformed#";

  GameAnalyticsSdk(Host& host, Scheduler& scheduler);

  /// Changes the options; takes effect at initialisation.
  void SetOptions(Options options) { _options = std::move(options); }
  const Options& options() const { return _options; }

  /// Starts the SDK and the fetch of the remote configuration. A second call
  /// is ignored with a warning.
  void Initialize();
  bool initialized() const { return _initialized; }

  /// Records a design event. Before initialisation the event is dropped with a warning.
  void NewDesignEvent(std::string_view eventId);
  /// Records an ad event. Before initialisation the event is dropped with a warning.
  void NewAdEvent(AdAction action, AdType type, std::string_view adSdkName, std::string_view adPlacement);

  /// True once the remote configuration has arrived.
  bool IsRemoteConfigsReady() const { return _remoteReady; }
  /// The remote value of `key` as text, or `defaultValue` when the key is not
  /// defined or the configuration has not arrived.
  std::string GetRemoteConfigsValueAsString(std::string_view key, std::string_view defaultValue) const;

private:
  void LoadRemoteValues();
  bool Usable(std::string_view what);

  Host& _host;
  Scheduler& _scheduler;
  EventLog _log;
  Options _options;
  bool _initialized = false;
  bool _remoteReady = false;
  std::map<std::string, std::string, std::less<>> _remoteValues;
};

}  // namespace Sdk
