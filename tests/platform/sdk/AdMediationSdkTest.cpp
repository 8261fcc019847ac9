/*
 * Checks the simulated ad mediation frame by frame: which callbacks come, in what order and after
 * how long. A test asks for loads and shows, moves the fake clock forward, then compares the names
 * that the callbacks left in the shared seen list. Callbacks arrive while frames are ticked, not
 * inside the asking call, so an expectation holds only after enough frames have run. The caption
 * test needs no services: it passes a screen and a time straight to AdCaption.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "FakeHost.h"
#include "platform/sdk/AdCaption.h"

namespace Sdk {
namespace {

// Ad mediation on a fake host, recording every callback by name.
struct AdsFixture : Testing::ServicesFixture {
  AdMediationSdk& sdk = services.adMediation();
  std::vector<std::string> seen;
  // Declared after seen, so the connections are destroyed before the list their handlers write to.
  // The handlers hold this, so a fixture must stay where it was built.
  std::vector<Engine::Connection> subscriptions;

  explicit AdsFixture(AdMediationSettings settings = {}) {
    sdk.SetSettings(settings);
    // The inner lambda accepts whatever arguments a callback carries and drops them, so one
    // recorder fits signals of different types.
    auto note = [this](const char* name) { return [this, name](auto&&...) { seen.push_back(name); }; };
    subscriptions.push_back(sdk.rewardedVideoShowFailed.Subscribe(note("rwShowFailed")));
    subscriptions.push_back(sdk.rewardedVideoOpened.Subscribe(note("rwOpened")));
    subscriptions.push_back(sdk.rewardedVideoClosed.Subscribe(note("rwClosed")));
    subscriptions.push_back(sdk.rewardedVideoStarted.Subscribe(note("rwStarted")));
    subscriptions.push_back(sdk.rewardedVideoEnded.Subscribe(note("rwEnded")));
    subscriptions.push_back(sdk.rewardedVideoRewarded.Subscribe(note("rwRewarded")));
    subscriptions.push_back(sdk.rewardedVideoClicked.Subscribe(note("rwClicked")));
    subscriptions.push_back(sdk.rewardedVideoAvailabilityChanged.Subscribe(
        [this](bool available) { seen.push_back(available ? "rwAvailable" : "rwUnavailable"); }));
    subscriptions.push_back(sdk.interstitialReady.Subscribe(note("fsReady")));
    subscriptions.push_back(sdk.interstitialLoadFailed.Subscribe(
        [this](const AdError& e) { seen.push_back("fsLoadFailed:" + e.description); }));
    subscriptions.push_back(sdk.interstitialOpened.Subscribe(note("fsOpened")));
    subscriptions.push_back(sdk.interstitialClosed.Subscribe(note("fsClosed")));
    subscriptions.push_back(sdk.interstitialShowSucceeded.Subscribe(note("fsShowSucceeded")));
    subscriptions.push_back(sdk.interstitialShowFailed.Subscribe(note("fsShowFailed")));
    subscriptions.push_back(sdk.interstitialClicked.Subscribe(note("fsClicked")));
    subscriptions.push_back(sdk.bannerLoaded.Subscribe(note("bnLoaded")));
    subscriptions.push_back(sdk.bannerLoadFailed.Subscribe(note("bnLoadFailed")));
    subscriptions.push_back(sdk.bannerClicked.Subscribe(note("bnClicked")));
  }

  // Hands over the names seen since the last call and leaves the list empty, so each comparison
  // covers one stretch of frames.
  std::vector<std::string> Take() { return std::exchange(seen, {}); }
};

AdMediationSettings Quick() {
  AdMediationSettings s;
  s.interstitial = {.loadLatency = 0.5f, .length = 3.0f};
  s.rewardedVideo = {.loadLatency = 0.5f, .length = 10.0f};
  s.banner = {.loadLatency = 0.5f};
  return s;
}

TEST(AdMediationSdk, InterstitialLoadsShowsAndClosesAfterItsCountdown) {
  AdsFixture f(Quick());
  f.sdk.Init("app-key-123");
  f.sdk.LoadInterstitial();
  // These 27 frames stop at 0.45 s, short of the 0.5 s latency; the 6 frames after them reach 0.55
  // s and pass it.
  f.Run(0.45);
  EXPECT_FALSE(f.sdk.IsInterstitialReady());
  f.Run(0.1);
  EXPECT_TRUE(f.sdk.IsInterstitialReady());
  f.Run(0.5);  // the rewarded video loads by itself after init
  // Both loads take half a second; the video leads because Init comes before LoadInterstitial.
  EXPECT_EQ(f.Take(), (std::vector<std::string>{"rwAvailable", "fsReady"}));

  ASSERT_TRUE(f.sdk.ShowInterstitial("FS45").ok());
  EXPECT_TRUE(f.seen.empty()) << "callbacks come at a later frame";
  EXPECT_EQ(f.sdk.screen().kind, AdScreen::Kind::Interstitial);
  EXPECT_FALSE(f.sdk.IsInterstitialReady());
  EXPECT_FALSE(f.sdk.ShowInterstitial("FS45").ok()) << "another ad is on screen";
  f.Frame();
  EXPECT_EQ(f.Take(), (std::vector<std::string>{"fsOpened", "fsShowSucceeded"}));
  f.sdk.PressClose();  // the countdown has not run out
  EXPECT_FALSE(f.sdk.CloseAvailable());
  f.sdk.PressAd();
  // By now the ad has been up for 1 + 174 frames, about 2.92 s of its 3 s, and no fsClosed has
  // come, so the early PressClose had no effect. The next 12 frames take it to about 3.12 s.
  f.Run(2.9);
  EXPECT_EQ(f.Take(), (std::vector<std::string>{"fsClicked"}));
  f.Run(0.2);  // the simulated viewer closes as soon as the close button is there
  EXPECT_EQ(f.Take(), (std::vector<std::string>{"fsClosed"}));
  EXPECT_EQ(f.sdk.screen().kind, AdScreen::Kind::None);
}

// Forced failures are used up one per load before the fill rate has a say: with 3 of them and a
// rate of 1 the fourth load succeeds, while with none and a rate of 0 each load ends in no fill.
TEST(AdMediationSdk, LoadFailuresComeFirstThenTheFillRateDecides) {
  struct Case {
    int loadFailures;
    float fillRate;
    std::vector<std::string> outcomes;  // of four loads in a row
  };
  const Case cases[] = {
      {3, 1.0f, {"fsLoadFailed:load failed", "fsLoadFailed:load failed", "fsLoadFailed:load failed", "fsReady"}},
      {0, 0.0f, {"fsLoadFailed:no fill", "fsLoadFailed:no fill", "fsLoadFailed:no fill", "fsLoadFailed:no fill"}},
  };
  for (const auto& c : cases) {
    auto settings = Quick();
    settings.interstitial.loadFailures = c.loadFailures;
    settings.interstitial.fillRate = c.fillRate;
    settings.rewardedVideo.fillRate = 0;  // keep the rewarded video out of the way
    AdsFixture f(settings);
    f.sdk.Init("key");
    std::vector<std::string> outcomes;
    for (int i = 0; i < 4; ++i) {
      f.sdk.LoadInterstitial();
      f.Run(0.6);
      for (auto& s : f.Take()) {
        if (s.rfind("fs", 0) == 0) outcomes.push_back(s);
      }
    }
    EXPECT_EQ(outcomes, c.outcomes);
  }
}

// Before Init, calls that answer by callback report their failure at the next frame, in the order
// asked, while calls that return a result fail on the spot. An empty key leaves the SDK
// uninitialised.
TEST(AdMediationSdk, UninitialisedCallsFail) {
  AdsFixture f(Quick());
  f.sdk.LoadInterstitial();
  f.sdk.ShowRewardedVideo("p");
  f.sdk.LoadBanner(BannerSize::Smart, BannerPosition::Bottom);
  EXPECT_FALSE(f.sdk.ShowInterstitial("FS45").ok());
  EXPECT_FALSE(f.sdk.HideBanner().ok());
  EXPECT_FALSE(f.sdk.IsRewardedVideoAvailable());
  f.Frame();
  EXPECT_EQ(f.Take(), (std::vector<std::string>{"fsLoadFailed:not initialised", "rwShowFailed", "bnLoadFailed"}));
  f.sdk.Init("");
  EXPECT_FALSE(f.sdk.initialized());
}

TEST(AdMediationSdk, RewardedVideoWatchedOrClosedEarly) {
  struct Case {
    // Seconds into the video at which the simulated viewer closes it; the negative value stands
    // for watching to the end.
    float viewerClosesAfter;
    std::vector<std::string> afterOpen;
  };
  const Case cases[] = {
      // Watched to the end; the next video loads after the close.
      {-1.0f, {"rwEnded", "rwRewarded", "rwClosed", "rwAvailable"}},
      // Closed early: no reward.
      {4.0f, {"rwClosed", "rwAvailable"}},
  };
  for (const auto& c : cases) {
    auto settings = Quick();
    settings.rewardedVideo.viewerClosesAfter = c.viewerClosesAfter;
    AdsFixture f(settings);
    f.sdk.Init("key");
    f.Run(0.6);
    ASSERT_TRUE(f.sdk.IsRewardedVideoAvailable());
    f.Take();
    f.sdk.ShowRewardedVideo("shop");
    f.Frame();
    EXPECT_EQ(f.Take(), (std::vector<std::string>{"rwUnavailable", "rwOpened", "rwStarted"}));
    EXPECT_TRUE(f.sdk.CloseAvailable()) << "a rewarded video may be closed at any time";
    // Long enough for the slower case: the video ends at 10 s and its replacement has loaded by
    // about 10.5 s. After the close at 4 s the replacement is there by about 4.5 s.
    f.Run(10.7);
    EXPECT_EQ(f.Take(), c.afterOpen);
  }
}

// A failed show still uses up the loaded video, but nothing goes on screen.
TEST(AdMediationSdk, ShowFailuresAndBanners) {
  auto settings = Quick();
  settings.rewardedVideo.showFailures = 1;
  AdsFixture f(settings);
  f.sdk.Init("key");
  f.Run(0.6);
  f.Take();
  f.sdk.ShowRewardedVideo("shop");
  f.Frame();
  EXPECT_EQ(f.Take(), (std::vector<std::string>{"rwUnavailable", "rwShowFailed"}));
  EXPECT_EQ(f.sdk.screen().kind, AdScreen::Kind::None);

  EXPECT_FALSE(f.sdk.DisplayBanner().ok()) << "no banner loaded yet";
  f.sdk.LoadBanner(BannerSize::Smart, BannerPosition::Bottom);
  f.Run(0.6);
  // The replacement video was due to load from the failed show on, before the banner was asked
  // for, so with equal latencies it arrives first.
  EXPECT_EQ(f.Take(), (std::vector<std::string>{"rwAvailable", "bnLoaded"}));
  ASSERT_TRUE(f.sdk.DisplayBanner().ok());
  EXPECT_TRUE(f.sdk.bannerVisible());
  f.sdk.PressBanner();
  f.Frame();
  EXPECT_EQ(f.Take(), (std::vector<std::string>{"bnClicked"}));
  ASSERT_TRUE(f.sdk.HideBanner().ok());
  EXPECT_FALSE(f.sdk.bannerVisible());
}

TEST(AdMediationSdk, TheLogShowsCallsAndCallbacksButNeverTheKey) {
  AdsFixture f(Quick());
  f.sdk.Init("7c3be0429");
  f.sdk.SetUserId("device-1");
  f.sdk.OnApplicationPause(true);
  f.Run(0.6);
  const auto calls = f.host.Calls("ads");
  EXPECT_EQ(calls, (std::vector<std::string>{"init", "setUserId", "onApplicationPause",
                                             "rewardedVideoAvailabilityChanged"}));
  // Searches the raw file text instead of parsed records, so the key would be found in whatever
  // field it stood.
  std::ifstream in(f.host.DataFolder() / "events" / "ads.jsonl");
  std::ostringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str().find("7c3be0429"), std::string::npos);
}

}  // namespace
}  // namespace Sdk

namespace Sdk {
namespace {

TEST(AdCaption, CountsDownAndOffersCloseAsEachFormatAllows) {
  const AdScreen interstitial{.kind = AdScreen::Kind::Interstitial, .placement = "FS45", .openedAt = 10, .length = 5};
  AdScreen rewarded{.kind = AdScreen::Kind::RewardedVideo, .placement = "shop", .openedAt = 10, .length = 15};
  struct Case {
    AdScreen screen;
    double now;
    AdCaption expected;
  };
  AdScreen earned = rewarded;
  earned.rewardEarned = true;
  const Case cases[] = {
      {AdScreen{}, 0, {}},
      {interstitial, 10.0, {"Interstitial ad", "Close in 5", ""}},
      {interstitial, 14.2, {"Interstitial ad", "Close in 1", ""}},
      {interstitial, 15.0, {"Interstitial ad", "", "Close"}},
      {rewarded, 12.5, {"Rewarded video", "Reward in 13 s", "Close (no reward)"}},
      {earned, 25.0, {"Rewarded video", "Reward earned", "Close"}},
  };
  for (const auto& c : cases) {
    const auto got = AdCaption::Of(c.screen, c.now);
    EXPECT_EQ(got.title, c.expected.title) << c.now;
    EXPECT_EQ(got.countdown, c.expected.countdown) << c.now;
    EXPECT_EQ(got.closeLabel, c.expected.closeLabel) << c.now;
  }
}

}  // namespace
}  // namespace Sdk
