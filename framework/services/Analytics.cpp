/*
 * Turns the framework's reports into calls to the analytics, game-analytics and attribution SDKs.
 * Each public report builds its event and passes it to LogSdkEvent, which sends it when
 * GameManager says the analytics SDK is ready and otherwise queues it in storage kept per world.
 * Update empties that storage once the SDK is ready, the user identifier first. Game-analytics
 * events take no part in the queue and go out immediately.
 */
#include "framework/services/Analytics.h"

#include "framework/services/Adjust.h"
#include "framework/services/Ads.h"
#include "framework/services/GameManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/World.h"
#include "platform/sdk/Services.h"

STACKWAY_REGISTER_TYPE(Kestrane::Analytics, "Kestrane::Analytics") {}

namespace Kestrane {
namespace {

using Sdk::AdAction;
using Sdk::AdType;

Sdk::GameAnalyticsSdk& GameAnalytics() { return Sdk::Services::Current().gameAnalytics(); }

// Names the mediation SDK as the source of every ad event, so the reports below give only the
// action, the ad type and the placement.
void AdEvent(AdAction action, AdType type, std::string_view placement) {
  GameAnalytics().NewAdEvent(action, type, Ads::SdkName, placement);
}

}  // namespace

// What one world holds for the analytics SDK until it is ready.
struct Analytics::Held {
  // Belongs to the world and not to the Analytics object, so the static reports can queue events
  // before such an object exists.
  std::deque<PendingEvent> events;
  std::optional<std::string> userId;
};

Analytics::Held& Analytics::Pending() { return Engine::World::Require().Get<Held>(); }

const std::deque<Analytics::PendingEvent>& Analytics::PendingEvents() { return Pending().events; }

const std::optional<std::string>& Analytics::PendingUserId() { return Pending().userId; }

void Analytics::SetUserId(std::string_view userId) {
  if (GameManager::AnalyticsReady()) {
    Sdk::Services::Current().analytics().SetUserId(userId);
  } else {
    Pending().userId = std::string(userId);
  }
}

// Holding a report needs no Analytics object, but Update, which sends it, runs on one.
void Analytics::EnsureRunning() { (void)Instance(); }

void Analytics::LogEvent(std::string_view eventName) {
  LogSdkEvent(eventName);
  GameAnalytics().NewDesignEvent(eventName);
}

void Analytics::LogEvent(std::string_view eventName, std::string_view paramName, std::string_view paramValue) {
  LogSdkEvent(eventName, paramName, paramValue);
  GameAnalytics().NewDesignEvent(eventName);
}

void Analytics::LogEvent(std::string_view eventName, std::string_view param1Name, std::string_view param1Value,
                         std::string_view param2Name, std::string_view param2Value) {
  LogSdkEvent(eventName, param1Name, param1Value, param2Name, param2Value);
  GameAnalytics().NewDesignEvent(eventName);
}

// The three destinations treat an early report differently: game analytics gets it at once, the
// analytics SDK's copy may be queued, and Adjust drops its event if it has not been started.
void Analytics::LogInterstitialShownEvent(std::string_view placement) {
  AdEvent(AdAction::Show, AdType::Interstitial, placement);
  LogSdkEvent("ad_fs_shown", "place", placement);
  Adjust::TrackEvent(Adjust::FsShown());
}

// The placement goes only to game analytics here; the analytics SDK's event has just a name. No
// attribution event is sent for a failure.
void Analytics::LogInterstitialFailedEvent(std::string_view placement) {
  AdEvent(AdAction::FailedShow, AdType::Interstitial, placement);
  LogSdkEvent("ad_fs_failed");
}

void Analytics::LogInterstitialClickedEvent(std::string_view placement) {
  AdEvent(AdAction::Clicked, AdType::Interstitial, placement);
  LogSdkEvent("ad_fs_clicked", "place", placement);
}

void Analytics::LogRewardedVideoShownEvent(std::string_view placement) {
  AdEvent(AdAction::Show, AdType::RewardedVideo, placement);
  LogSdkEvent("ad_rw_shown", "place", placement);
  Adjust::TrackEvent(Adjust::RwShown());
}

void Analytics::LogRewardedVideoFailedEvent(std::string_view placement) {
  AdEvent(AdAction::FailedShow, AdType::RewardedVideo, placement);
  LogSdkEvent(RewardedVideoFailedEventName, "place", placement);
}

// Reported when the request is accepted, before the video opens, so clicked events can outnumber
// shown ones.
void Analytics::LogRewardVideoClickedEvent(std::string_view placement) {
  AdEvent(AdAction::Clicked, AdType::RewardedVideo, placement);
  LogSdkEvent("ad_rw_clicked", "place", placement);
  Adjust::TrackEvent(Adjust::RwClicked());
}

void Analytics::LogRewardVideoWatchedEvent(std::string_view placement) {
  AdEvent(AdAction::RewardReceived, AdType::RewardedVideo, placement);
  LogSdkEvent("ad_rw_watched", "place", placement);
  Adjust::TrackEvent(Adjust::RwWatched());
}

void Analytics::LogBannerShownedEvent() {
  // Banner events have no placement, so an empty one is passed.
  AdEvent(AdAction::Show, AdType::Banner, "");
  LogSdkEvent("ad_bn_shown");
}

void Analytics::LogBannerClickedEvent() {
  AdEvent(AdAction::Clicked, AdType::Banner, "");
  LogSdkEvent("ad_bn_clicked");
}

void Analytics::LogBannerFailedEvent() {
  AdEvent(AdAction::FailedShow, AdType::Banner, "");
  LogSdkEvent("ad_bn_failed");
}

// No parameter list, as opposed to an empty one, makes Send choose the SDK's name-only call.
void Analytics::LogSdkEvent(std::string_view name) { LogSdkEvent(PendingEvent{std::string(name), std::nullopt}); }

void Analytics::LogSdkEvent(std::string_view name, std::string_view paramName, std::string_view paramValue) {
  // The texts are copied into strings because the event may wait in the queue longer than the
  // caller's views stay valid.
  std::vector<Sdk::AnalyticsParameter> parameters{{std::string(paramName), std::string(paramValue)}};
  LogSdkEvent(PendingEvent{std::string(name), std::move(parameters)});
}

void Analytics::LogSdkEvent(std::string_view name, std::string_view param1Name, std::string_view param1Value,
                            std::string_view param2Name, std::string_view param2Value) {
  std::vector<Sdk::AnalyticsParameter> parameters{{std::string(param1Name), std::string(param1Value)},
                                                  {std::string(param2Name), std::string(param2Value)}};
  LogSdkEvent(PendingEvent{std::string(name), std::move(parameters)});
}

// The other overloads end here, so this is the one place that decides between sending now and
// holding.
void Analytics::LogSdkEvent(PendingEvent event) {
  if (GameManager::AnalyticsReady()) {
    Send(event);
  } else {
    Pending().events.push_back(std::move(event));
  }
}

void Analytics::Send(const PendingEvent& event) {
  auto& sdk = Sdk::Services::Current().analytics();
  // Parameters is dereferenced only when it is set. A failed call is logged and the event is not
  // queued again.
  Sdk::Result result = event.Parameters ? sdk.LogEvent(event.Name, *event.Parameters) : sdk.LogEvent(event.Name);
  if (!result) Engine::Debug::LogError(std::string(ErrorPrefix) + result.error());
}

void Analytics::Update() {
  // Runs every frame; until the SDK is ready, everything held stays untouched.
  if (!GameManager::AnalyticsReady()) return;
  Held& held = Pending();
  // Set before the queue is emptied, so the held events go out under this user. Resetting it
  // afterwards keeps later frames from setting it again.
  if (held.userId) {
    Sdk::Services::Current().analytics().SetUserId(*held.userId);
    held.userId.reset();
  }
  auto& queue = held.events;
  while (!queue.empty()) {
    // The event leaves the queue before it is sent, so a failing one is not retried and the loop
    // moves on to the next.
    PendingEvent event = std::move(queue.front());
    queue.pop_front();
    Send(event);
  }
}

}  // namespace Kestrane
