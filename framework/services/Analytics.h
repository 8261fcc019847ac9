#pragma once
// The single entry through which the framework reports events. Each report
// goes to the analytics SDK, which may only be called once the boot has seen
// it ready (GameManager::AnalyticsReady), and to the game-analytics SDK, which
// is called at once. Reports made before readiness wait in PendingEvents and
// go out in order, from this service's per-frame flush, on the first frame
// the SDK is ready. The user identifier that advertising and attribution hand
// over is held the same way (the latest one wins) and set before the held
// reports go out. The ad reports also send game-analytics ad events and, for
// some, attribution events.
//
// A failing analytics-SDK call is logged as one error line starting
// "Analytics SDK: " and dropped; neither reporting nor the flush stops.

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/Singleton.h"
#include "platform/sdk/AnalyticsParameter.h"

namespace Kestrane {

class Analytics : public Singleton<Analytics> {
 public:
  /// A report held for the analytics SDK.
  struct PendingEvent {
    std::string Name;
    /// None for a name-only event; one or two entries otherwise.
    std::optional<std::vector<Sdk::AnalyticsParameter>> Parameters;
  };

  /// The analytics-SDK event of a rewarded video that failed to show.
  static constexpr std::string_view RewardedVideoFailedEventName = "ad_rw_failed";
  /// Prefix of the error line of a failing analytics-SDK call.
  static constexpr std::string_view ErrorPrefix = "Analytics SDK: ";

  // General reports: the event to the analytics SDK, then a design event with the name only.
  static void LogEvent(std::string_view eventName);
  static void LogEvent(std::string_view eventName, std::string_view paramName, std::string_view paramValue);
  static void LogEvent(std::string_view eventName, std::string_view param1Name, std::string_view param1Value,
                       std::string_view param2Name, std::string_view param2Value);

  // Ad reports, called by Ads.
  static void LogInterstitialShownEvent(std::string_view placement);
  static void LogInterstitialFailedEvent(std::string_view placement);
  static void LogInterstitialClickedEvent(std::string_view placement);
  static void LogRewardedVideoShownEvent(std::string_view placement);
  static void LogRewardedVideoFailedEvent(std::string_view placement);
  static void LogRewardVideoClickedEvent(std::string_view placement);
  static void LogRewardVideoWatchedEvent(std::string_view placement);
  static void LogBannerShownedEvent();
  static void LogBannerClickedEvent();
  static void LogBannerFailedEvent();

  /// Sets the analytics SDK's user identifier, or holds it until the SDK is
  /// ready; a later identifier replaces a held one.
  static void SetUserId(std::string_view userId);
  /// The identifier held for the analytics SDK, if any.
  static const std::optional<std::string>& PendingUserId();

  /// Reports waiting for the analytics SDK, oldest first.
  static const std::deque<PendingEvent>& PendingEvents();

  /// Makes sure an Analytics object exists so that the flush runs.
  static void EnsureRunning();

  /// The flush of held reports.
  void Update() override;

 private:
  struct Held;
  static Held& Pending();
  static void LogSdkEvent(std::string_view name);
  static void LogSdkEvent(std::string_view name, std::string_view paramName, std::string_view paramValue);
  static void LogSdkEvent(std::string_view name, std::string_view param1Name, std::string_view param1Value,
                          std::string_view param2Name, std::string_view param2Value);
  static void LogSdkEvent(PendingEvent event);
  static void Send(const PendingEvent& event);
};

}  // namespace Kestrane
