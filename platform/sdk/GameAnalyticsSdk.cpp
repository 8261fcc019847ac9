/*
 * Logs design and ad events, and serves remote values that become available some time after
 * Initialize. Initialize queues a task that fills _remoteValues and then sets _remoteReady; until
 * that flag is set, every lookup returns the caller's default. Events depend only on _initialized,
 * so they are recorded while the remote values are still pending.
 */
#include "platform/sdk/GameAnalyticsSdk.h"

#include <system_error>

#include "platform/sdk/RemoteConfigFile.h"

namespace Sdk {
namespace {

const char* ActionName(AdAction action) {
  switch (action) {
    case AdAction::Clicked: return "clicked";
    case AdAction::Show: return "show";
    case AdAction::FailedShow: return "failedShow";
    case AdAction::RewardReceived: return "rewardReceived";
  }
  return "unknown";
}

const char* TypeName(AdType type) {
  switch (type) {
    case AdType::Interstitial: return "interstitial";
    case AdType::RewardedVideo: return "rewardedVideo";
    case AdType::Banner: return "banner";
  }
  return "unknown";
}

}  // namespace

GameAnalyticsSdk::GameAnalyticsSdk(Host& host, Scheduler& scheduler)
    : _host(host), _scheduler(scheduler), _log(host, "game_analytics") {}

void GameAnalyticsSdk::Initialize() {
  if (_initialized) {
    _host.Log(LogLevel::Warning, "game analytics: already initialised; the second call is ignored");
    return;
  }
  _initialized = true;
  (void)_log.Write("initialize");
  // Nothing is queued in this mode, so _remoteReady stays false and lookups keep returning
  // defaults.
  if (_options.mode == RemoteMode::NeverReady) return;
  // The source is read when the delay ends, not here: with a delay of 0.5, a call at 12.0 loads at
  // the first Tick from 12.5 on.
  _scheduler.After(_options.remoteDelay, [this] {
    LoadRemoteValues();
    // Set after loading, and also when loading found nothing or was refused; lookups then fall
    // back to defaults.
    _remoteReady = true;
    (void)_log.Write("remoteConfigsReady", {{"keys", _remoteValues.size()}});
  });
}

void GameAnalyticsSdk::LoadRemoteValues() {
  // Tests whether values were given, not whether there are any: an empty map also keeps the file
  // from being read.
  if (_options.remoteValues) {
    _remoteValues = *_options.remoteValues;
    return;
  }
  const bool named = !_options.remoteConfigFile.empty();
  if (!named && _host.DataFolder().empty()) return;  // no data folder, no file to look for
  const auto path = named ? _options.remoteConfigFile : _host.DataFolder() / "remote_config.json";
  std::error_code ec;
  // Only the default file may be absent quietly. A path named in the options goes on to Load,
  // which reports a missing file as an error.
  if (!named && !std::filesystem::exists(path, ec)) {
    _host.Log(LogLevel::Info, "game analytics: no remote configuration at " + path.string() + "; defaults stand");
    return;
  }
  RemoteConfigFile file = RemoteConfigFile::Load(path);
  if (!file.error.empty()) {
    _host.Log(LogLevel::Error, "game analytics: remote configuration refused: " + file.error);
    return;
  }
  _remoteValues = std::move(file.values);
}

std::string GameAnalyticsSdk::GetRemoteConfigsValueAsString(std::string_view key,
                                                            std::string_view defaultValue) const {
  // Checked before the mode, so Malformed also answers with defaults until the delay has passed.
  if (!_remoteReady) return std::string(defaultValue);
  if (_options.mode == RemoteMode::Malformed) return std::string(kMalformedValue);
  auto found = _remoteValues.find(key);
  return found == _remoteValues.end() ? std::string(defaultValue) : found->second;
}

// Guards the event methods; `what` names the dropped event in the warning.
bool GameAnalyticsSdk::Usable(std::string_view what) {
  if (_initialized) return true;
  _host.Log(LogLevel::Warning, "game analytics: " + std::string(what) + " before initialisation is dropped");
  return false;
}

void GameAnalyticsSdk::NewDesignEvent(std::string_view eventId) {
  if (!Usable("design event")) return;
  (void)_log.Write("designEvent", {{"eventId", std::string(eventId)}});
}

void GameAnalyticsSdk::NewAdEvent(AdAction action, AdType type, std::string_view adSdkName,
                                  std::string_view adPlacement) {
  if (!Usable("ad event")) return;
  (void)_log.Write("adEvent", {{"action", ActionName(action)},
                               {"adType", TypeName(type)},
                               {"adSdkName", std::string(adSdkName)},
                               {"adPlacement", std::string(adPlacement)}});
}

}  // namespace Sdk
