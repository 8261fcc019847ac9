#pragma once
// Connects the game to the attribution SDK: started once by the boot, then
// sent event tokens by the analytics ad reports. Events before Init are
// dropped, not queued. It also hands the device's advertising identifier to
// the analytics SDK as the user identifier.
//
// The application token and the event tokens are issued by the attribution
// service; they live in the content settings file under the keys
// "Adjust.AppToken", "Adjust.LevelStart", "Adjust.RwClicked", "Adjust.RwShown",
// "Adjust.RwWatched" and "Adjust.FsShown". Interstitial displays keep a token
// of their own in the file, though the product ships it with the same value
// as RwWatched, so the two moments can be told apart by changing the file.

#include <string>

#include "framework/core/Singleton.h"
#include "platform/sdk/AttributionConfig.h"

namespace Kestrane {

class Adjust : public Singleton<Adjust> {
 public:
  /// Level started (declared; nothing sends it).
  static const std::string& LevelStart();
  /// Rewarded video requested by the player.
  static const std::string& RwClicked();
  /// Rewarded video opened.
  static const std::string& RwShown();
  /// Rewarded video watched to its reward.
  static const std::string& RwWatched();
  /// Interstitial shown.
  static const std::string& FsShown();

  /// SDK logging.
  Sdk::AttributionLogLevel logLevel = Sdk::AttributionLogLevel::Verbose;
  /// Which of the service's environments receives the data.
  Sdk::AttributionEnvironment environment = Sdk::AttributionEnvironment::Production;

  /// Configures and starts the attribution SDK.
  static void Init();
  /// Sends the event with token `id`, without parameters.
  static void TrackEvent(const std::string& id);
  /// Sends the event with token `id` and one callback parameter `name` = `param`.
  static void TrackEvent(const std::string& id, const std::string& name, const std::string& param);

  /// The SDK has been started; events are sent only when true.
  bool Initialized() const { return _initialized; }

 private:
  struct Tokens;
  static const Tokens& CurrentTokens();
  static const std::string& AppToken();
  void StartSdk();
  void Track(const std::string& id, const std::string* name, const std::string* param);
  void SetUserId(const std::string& userId);
  void OnAttributionChanged(const Sdk::AttributionInfo& attribution);

  bool _initialized = false;
};

}  // namespace Kestrane
