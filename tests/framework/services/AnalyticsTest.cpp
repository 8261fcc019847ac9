#include <gtest/gtest.h>

#include "ServicesWorld.h"
#include "framework/services/Adjust.h"
#include "framework/services/Ads.h"
#include "framework/services/Analytics.h"
#include "framework/services/GameManager.h"

namespace Kestrane {
namespace {

using Testing::ServicesWorld;

// A record without the field gives an empty string instead of being skipped, so the result has one
// entry per record in log order, and comparing whole vectors shows missing, extra and swapped
// calls alike.
std::vector<std::string> Names(const std::vector<nlohmann::json>& records, const char* field) {
  std::vector<std::string> names;
  for (const auto& r : records) names.push_back(r.value(field, ""));
  return names;
}

// The half-second check delay keeps analytics unready while the three reports are made. They use
// no, one and two parameters, so the flush is checked for each shape.
TEST(Analytics, ReportsHeldBeforeReadinessGoOutInOrderOnTheFirstReadyFrame) {
  ServicesWorld w;
  w.sdk().analytics().SetOptions({.outcome = Sdk::AnalyticsSdk::CheckOutcome::Available, .checkDelay = 0.5});
  GameManager::Init();
  Analytics::LogEvent("first");
  Analytics::LogEvent("second", "place", "menu");
  Analytics::LogEvent("third", "a", "1", "b", "2");
  // The game-analytics design events went out at once.
  EXPECT_EQ(Names(w.Calls("game_analytics", "designEvent"), "eventId"),
            (std::vector<std::string>{"first", "second", "third"}));
  // What is queued is the copy meant for the analytics SDK; the game-analytics copies have already
  // gone.
  ASSERT_EQ(Analytics::PendingEvents().size(), 3u);
  // The log is checked before the step, so the frame that turns ready is not checked here. The
  // assertions after the loop then demand that this same frame did the flush, with no further
  // step.
  while (!GameManager::AnalyticsReady()) {
    EXPECT_TRUE(w.Calls("analytics", "logEvent").empty());
    w.Frame();
  }
  // The frame that saw readiness flushed them all, in report order, parameters intact.
  auto sent = w.Calls("analytics", "logEvent");
  ASSERT_EQ(Names(sent, "name"), (std::vector<std::string>{"first", "second", "third"}));
  // An event reported without parameters carries no "params" key at all, not an empty object.
  EXPECT_FALSE(sent[0].contains("params"));
  EXPECT_EQ(sent[1]["params"], (nlohmann::json{{"place", "menu"}}));
  EXPECT_EQ(sent[2]["params"], (nlohmann::json{{"a", "1"}, {"b", "2"}}));
  EXPECT_TRUE(Analytics::PendingEvents().empty());

  // A report after readiness is sent at once, never queued.
  Analytics::LogEvent("later");
  EXPECT_TRUE(Analytics::PendingEvents().empty());
  // The newest record is read without running a frame, so a report that waited for the next flush
  // would show up as "third" here.
  EXPECT_EQ(w.Calls("analytics", "logEvent").back()["name"], "later");
}

TEST(Analytics, AFailingSdkCallIsLoggedAndTheFlushGoesOn) {
  ServicesWorld w;
  GameManager::Init();
  Analytics::LogEvent("");  // the SDK refuses an empty name
  Analytics::LogEvent("kept");
  w.Run(1);
  ASSERT_TRUE(GameManager::AnalyticsReady());
  // One line for the whole second: a refused event that stayed queued and was tried again in later
  // frames would log more.
  EXPECT_EQ(w.Lines(Engine::LogLevel::Error, std::string(Analytics::ErrorPrefix)), 1);
  EXPECT_EQ(Names(w.Calls("analytics", "logEvent"), "name"), (std::vector<std::string>{"kept"}));
}

// One row per ad report, giving what each of the three services must receive. An empty optional is
// a demand too: no "params" in the analytics event, or no attribution call.
TEST(Analytics, AdReportsReachEachServiceAsTheirTableSays) {
  struct Case {
    std::function<void()> report;
    std::string action, adType, placement;  // the game-analytics ad event
    std::string event;                      // the analytics-SDK event
    std::optional<std::string> place;       // its "place" parameter
    std::optional<std::string> token;       // the attribution event
  };
  // The failed interstitial takes a placement and passes it to game analytics but not to the
  // analytics SDK. Banner reports take none, and game analytics gets an empty placement.
  const std::vector<Case> cases = {
      {[] { Analytics::LogInterstitialShownEvent("p"); }, "show", "interstitial", "p", "ad_fs_shown", "p", "ud7kca"},
      {[] { Analytics::LogInterstitialFailedEvent("p"); }, "failedShow", "interstitial", "p", "ad_fs_failed", {}, {}},
      {[] { Analytics::LogInterstitialClickedEvent("p"); }, "clicked", "interstitial", "p", "ad_fs_clicked", "p", {}},
      {[] { Analytics::LogRewardedVideoShownEvent("p"); }, "show", "rewardedVideo", "p", "ad_rw_shown", "p", "e92vhn"},
      {[] { Analytics::LogRewardedVideoFailedEvent("p"); }, "failedShow", "rewardedVideo", "p", "ad_rw_failed", "p",
       {}},
      {[] { Analytics::LogRewardVideoClickedEvent("p"); }, "clicked", "rewardedVideo", "p", "ad_rw_clicked", "p",
       "wm3zpd"},
      {[] { Analytics::LogRewardVideoWatchedEvent("p"); }, "rewardReceived", "rewardedVideo", "p", "ad_rw_watched",
       "p", "ud7kca"},
      {[] { Analytics::LogBannerShownedEvent(); }, "show", "banner", "", "ad_bn_shown", {}, {}},
      {[] { Analytics::LogBannerClickedEvent(); }, "clicked", "banner", "", "ad_bn_clicked", {}, {}},
      {[] { Analytics::LogBannerFailedEvent(); }, "failedShow", "banner", "", "ad_bn_failed", {}, {}},
  };
  for (const auto& c : cases) {
    // A new world for each row keeps the counts exact: the one ad event found can only come from
    // this row's report.
    ServicesWorld w;
    GameManager::Init();
    w.Run(1);  // analytics ready, attribution started
    // Attribution drops events tracked before its init, so without this check a row with a token
    // could fail for a reason unrelated to the table.
    ASSERT_TRUE(w.sdk().attribution().started());
    c.report();
    auto ad = w.Calls("game_analytics", "adEvent");
    ASSERT_EQ(ad.size(), 1u) << c.event;
    EXPECT_EQ(ad[0]["action"], c.action) << c.event;
    EXPECT_EQ(ad[0]["adType"], c.adType) << c.event;
    EXPECT_EQ(ad[0]["adSdkName"], std::string(Ads::SdkName)) << c.event;
    EXPECT_EQ(ad[0]["adPlacement"], c.placement) << c.event;
    EXPECT_TRUE(w.Calls("game_analytics", "designEvent").empty()) << "ad reports send no design events";
    auto sent = w.Calls("analytics", "logEvent");
    ASSERT_EQ(sent.size(), 1u) << c.event;
    EXPECT_EQ(sent[0]["name"], c.event);
    if (c.place) {
      // The whole object is compared, so a parameter beyond "place" fails as well.
      EXPECT_EQ(sent[0]["params"], (nlohmann::json{{"place", *c.place}})) << c.event;
    } else {
      EXPECT_FALSE(sent[0].contains("params")) << c.event;
    }
    auto tracked = w.Calls("attribution", "trackEvent");
    ASSERT_EQ(tracked.size(), c.token ? 1u : 0u) << c.event;
    if (c.token) {
      EXPECT_EQ(tracked[0]["token"], *c.token) << c.event;
    }
  }
}

TEST(Adjust, DropsEventsBeforeInitAndIgnoresAnEmptyAdvertisingIdentifier) {
  ServicesWorld w;
  Adjust::TrackEvent(Adjust::RwShown());
  w.Frame();
  EXPECT_TRUE(w.Calls("attribution", "trackEvent").empty());
  EXPECT_EQ(w.log.Count(Engine::LogLevel::Error), 0u);

  // Limited ad tracking gives the empty identifier. The user id set by hand must survive it.
  w.sdk().advertisingId().SetLimitAdTracking(true);
  w.sdk().analytics().SetUserId("kept");
  Adjust::Init();
  w.Run(0.5);
  EXPECT_EQ(w.sdk().analytics().userId(), "kept");
  auto start = w.Calls("attribution", "start");
  ASSERT_EQ(start.size(), 1u);
  EXPECT_EQ(start[0]["environment"], "production");
  EXPECT_EQ(start[0]["logLevel"], "verbose");
  Adjust::TrackEvent(Adjust::RwShown(), "place", "menu");
  auto tracked = w.Calls("attribution", "trackEvent");
  // One and not two: the event tracked before Init was dropped, not held for later.
  ASSERT_EQ(tracked.size(), 1u);
  EXPECT_EQ(tracked[0]["callbackParams"], (nlohmann::json{{"place", "menu"}}));
}

// Adjust is started without the boot first, so analytics cannot become ready and the identifier
// has to wait in PendingUserId. The boot then makes it ready and delivers it.
TEST(Adjust, HandsTheAdvertisingIdentifierToAnalyticsOnceItIsReady) {
  ServicesWorld w;
  Adjust::Init();
  w.Run(0.5);
  EXPECT_TRUE(w.sdk().analytics().userId().empty()) << "analytics is not ready: the identifier is held";
  EXPECT_EQ(Analytics::PendingUserId(), w.sdk().advertisingId().Get());
  GameManager::Init();
  w.Run(1);
  ASSERT_TRUE(GameManager::AnalyticsReady());
  // Checked on its own because the equality below would also hold for two empty strings.
  EXPECT_FALSE(w.sdk().analytics().userId().empty());
  EXPECT_EQ(w.sdk().analytics().userId(), w.sdk().advertisingId().Get());
}

}  // namespace
}  // namespace Kestrane
