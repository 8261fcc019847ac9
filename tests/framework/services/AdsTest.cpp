/*
 * Boots the game's services through GameManager::Init() against a simulated ad SDK and checks
 * which ads go out, when, and what callers are told. Each test first sets the SDK's delays and
 * failures, then runs simulated time to a chosen second and requests an ad. The results are read
 * from the recorded SDK and analytics calls, the shield requests and the log. Capping is tested at
 * absolute moments, because the first interstitial also has to wait after the start.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "ServicesWorld.h"
#include "framework/data/Profile.h"
#include "framework/services/Ads.h"
#include "framework/services/GameManager.h"
#include "platform/android/Device.h"
#include "platform/engine/Object.h"
#include "platform/engine/Time.h"

namespace Kestrane {

// Reaches the banner gate, which nothing in the product opens.
struct AdsProbe {
  static void ShowBannerAllowed(Ads& ads) {
    // Opens only this gate. ShowBanner() still makes its own VIP check, which the VIP test depends
    // on.
    ads._bannerAllowed = true;
    ads.ShowBanner();
  }
};

namespace {

using Testing::ServicesWorld;

// Advertising initialised at the start of the run with quick, dependable ads.
struct AdsWorld : ServicesWorld {
  explicit AdsWorld(Sdk::AdMediationSettings settings = Quick()) {
    // The settings go in before Init(), because the boot starts the first loads and those must
    // already use them.
    sdk().adMediation().SetSettings(settings);
    GameManager::Init();
    Run(2);  // analytics ready, defaults read, advertising initialised, a rewarded video loaded
  }
  // Loads take half a second, so the two seconds of warm-up are enough for the first rewarded
  // video. That video lasts 5 s, which is why tests run 6 s to see its end.
  static Sdk::AdMediationSettings Quick() {
    Sdk::AdMediationSettings s;
    s.interstitial = {.loadLatency = 0.5f, .length = 2.0f};
    s.rewardedVideo = {.loadLatency = 0.5f, .length = 5.0f};
    s.banner = {.loadLatency = 0.5f};
    return s;
  }
  Ads& ads() { return *Engine::FindObjectOfType<Ads>(); }
  /// Runs until `seconds` of real time have passed since the program started.
  void RunTo(double seconds) { Run(seconds - Engine::Time::realtimeSinceStartup()); }
  /// Requests an interstitial; returns what ShowInterstitial answered and whether onFinished ran at once.
  /// (The action may also run later, when the interstitial is displayed: it only counts.)
  std::pair<bool, bool> Interstitial(const char* place = "menu") {
    // Actions of earlier interstitials may run later, so only a rise during this very call counts
    // as at once. The action holds a pointer to this world, which must therefore outlive it.
    const int before = finishedActions;
    bool shown = Ads::ShowInterstitial(place, [this] { ++finishedActions; });
    return {shown, finishedActions > before};
  }
  int finishedActions = 0;
  size_t Shows() const { return Calls("ads", "showInterstitial").size(); }
};

// A build whose settings hold no usable key: the SDK refuses to start, and
// the boot says so instead of reporting advertising as initialised.
TEST(Ads, AnInitialisationTheSdkRefusedIsLoggedAsAFailure) {
  Testing::TempFolder content;
  {
    // The inner block closes the stream, so the settings are on disk before the world reads them.
    std::ofstream settings(content.path / "settings.json");
    settings << R"({"AdAppKey": "", "Adjust.AppToken": "token"})";
  }
  Testing::TempFolder data;
  Engine::World world{Engine::WorldConfig{.contentDir = content.path, .dataDir = data.path, .seed = 1}};
  // Starts listening before Init(), so that the messages of the boot are caught.
  Engine::LogCapture log;
  GameManager::Init();
  world.StepSeconds(2);
  // The component exists even when the SDK refuses, so its presence says nothing about whether ads
  // can load.
  ASSERT_NE(Engine::FindObjectOfType<Ads>(), nullptr);
  EXPECT_FALSE(Sdk::Services::Current().adMediation().initialized());
  EXPECT_FALSE(log.Contains("Boot: advertising initialised"));
  const auto errors = log.texts(Engine::LogLevel::Error);
  EXPECT_NE(std::find(errors.begin(), errors.end(),
                      "Boot: advertising not initialised: the ad-mediation SDK refused to start; no ad will load"),
            errors.end())
      << testing::PrintToString(errors);
}

TEST(Ads, FirstInterstitialWaitsForBothCappingTimesThenGoesOutUnderItsPlacementName) {
  AdsWorld w;
  ASSERT_EQ(w.ads().state(), Ads::State::Initialized);
  w.RunTo(30);
  EXPECT_EQ(w.ads().interstitialState(), InterstitialState::Available) << "preloaded 3 s after initialisation";
  // The ad is already loaded, so the refusal comes from the capping time and not from a missing
  // ad. The action still runs, so a caller that waits for it can go on.
  EXPECT_EQ(w.Interstitial(), std::make_pair(false, true)) << "refused at 30 s, onFinished at once";
  EXPECT_EQ(w.Shows(), 0u);
  w.RunTo(50);
  bool finished = false;
  EXPECT_TRUE(Ads::ShowInterstitial("menu", [&] { finished = true; }));
  EXPECT_FALSE(finished) << "the action runs when the interstitial is displayed";
  auto shows = w.Calls("ads", "showInterstitial");
  ASSERT_EQ(shows.size(), 1u);
  // The SDK gets its own placement name, while the caller's "menu" goes only into the analytics
  // event checked below.
  EXPECT_EQ(shows[0]["placement"], "FS45");
  w.Frame();
  EXPECT_TRUE(finished);
  auto sent = w.Calls("analytics", "logEvent");
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent.back()["name"], "ad_fs_shown");
  EXPECT_EQ(sent.back()["params"]["place"], "menu");

  // After one has been shown, the next needs InterstitialCappingTime.
  w.RunTo(80);
  // 30 s after the interstitial shown at 50 s is too early; at 96 s, 46 s have passed and the next
  // one is allowed.
  EXPECT_EQ(w.Interstitial().first, false);
  w.RunTo(96);
  EXPECT_EQ(w.Interstitial().first, true);
}

TEST(Ads, AVipPlayerGetsNoInterstitialAndNoBanner) {
  // The run without VIP is the control: it shows that at the same moment, with the same settings,
  // both ads do go out.
  for (bool vip : {false, true}) {
    AdsWorld w;
    Profile::SetVip(vip);
    w.RunTo(50);
    EXPECT_EQ(w.Interstitial().first, !vip);
    AdsProbe::ShowBannerAllowed(w.ads());
    w.Run(1);
    EXPECT_EQ(w.sdk().adMediation().bannerVisible(), !vip) << "vip " << vip;
    // For a VIP player the banner is not even loaded, rather than loaded and kept hidden.
    EXPECT_EQ(w.Calls("ads", "loadBanner").size(), vip ? 0u : 1u);
    EXPECT_EQ(Ads::RewardedVideoReady(), true) << "rewarded videos stay available to VIP players";
  }
}

TEST(Ads, ASecondRewardedRequestWhileOneRunsAnswersClosed) {
  AdsWorld w;
  std::vector<RewardedVideoState> first, second;
  ASSERT_TRUE(Ads::RewardedVideoReady());
  Ads::ShowRewardedVideo("shop", [&](RewardedVideoState s) { first.push_back(s); });
  EXPECT_EQ(w.requests.back(), "show shield animated 0.7");
  Ads::ShowRewardedVideo("other", [&](RewardedVideoState s) { second.push_back(s); });
  // No frame has run since the request, so the refusal is answered inside the call, and the first
  // request stays open.
  EXPECT_EQ(second, (std::vector<RewardedVideoState>{RewardedVideoState::Closed}));
  EXPECT_TRUE(first.empty());
  w.Run(6);  // the simulated viewer watches the whole video
  EXPECT_EQ(first, (std::vector<RewardedVideoState>{RewardedVideoState::Watched}));
  // The end of the first video must not call the refused request a second time.
  EXPECT_EQ(second.size(), 1u);
  std::vector<std::string> tokens;
  for (auto& r : w.Calls("attribution", "trackEvent")) tokens.push_back(r["token"]);
  EXPECT_EQ(tokens, (std::vector<std::string>{"wm3zpd", "e92vhn", "ud7kca"}));
}

TEST(Ads, OnlyAWatchedRewardedVideoHoldsBackTheInterstitials) {
  struct Case {
    float viewerClosesAfter;
    RewardedVideoState result;
    bool interstitialAfter;  // an interstitial is allowed 10 s after the video
  };
  // A negative time lets the viewer watch to the end; 1.0 closes the 5 s video after one second.
  const Case cases[] = {{-1.0f, RewardedVideoState::Watched, false}, {1.0f, RewardedVideoState::Closed, true}};
  for (const auto& c : cases) {
    auto settings = AdsWorld::Quick();
    settings.rewardedVideo.viewerClosesAfter = c.viewerClosesAfter;
    AdsWorld w(settings);
    // At 50 s an interstitial would be allowed, so a refusal after the video can come only from
    // the video itself.
    w.RunTo(50);
    std::optional<RewardedVideoState> result;
    Ads::ShowRewardedVideo("shop", [&](RewardedVideoState s) { result = s; });
    w.Run(6);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(w.requests.back(), "hide shield");
    w.Run(10);
    EXPECT_EQ(w.Interstitial().first, c.interstitialAfter);
  }
}

TEST(Ads, ThreeLoadFailuresLeaveNoRequestInProgress) {
  auto settings = AdsWorld::Quick();
  // Three failures use up the first attempt and its two retries, so the fourth load, started by a
  // later request, succeeds.
  settings.interstitial.loadFailures = 3;
  AdsWorld w(settings);
  // Three attempts of 0.5 s each take about 1.5 s from roughly the third second, so 4 s falls
  // among them and 6 s after the last.
  w.RunTo(4.0);  // the first load started 3 s after initialisation; two retries follow at once
  EXPECT_TRUE(w.ads().requestingInterstitial());
  EXPECT_EQ(w.Interstitial(), std::make_pair(false, true)) << "refused while loading";
  w.RunTo(6);
  EXPECT_EQ(w.Calls("ads", "loadInterstitial").size(), 3u);
  EXPECT_FALSE(w.ads().requestingInterstitial());
  EXPECT_EQ(w.ads().interstitialState(), InterstitialState::LoadFailed);
  EXPECT_TRUE(w.Calls("analytics", "logEvent").empty()) << "the refusal while loading reported nothing";

  w.RunTo(50);
  // The capping time is over, so this refusal is due to the missing ad. Unlike the one during
  // loading it is reported, and it starts a new load.
  EXPECT_EQ(w.Interstitial(), std::make_pair(false, true));
  EXPECT_EQ(w.Calls("analytics", "logEvent").back()["name"], "ad_fs_failed");
  EXPECT_EQ(w.Calls("ads", "loadInterstitial").size(), 4u) << "a fresh request with its own budget";
  w.Run(1);
  EXPECT_EQ(w.ads().interstitialState(), InterstitialState::Available);
  // The refused request did not count as a shown ad, so no new capping time stands in the way.
  EXPECT_EQ(w.Interstitial().first, true);
}

TEST(Ads, AnUnavailableRewardedVideoAnswersNotReadyWithTheRightToast) {
  struct Case {
    Engine::NetworkReachability reachability;
    const char* toast;
  };
  const Case cases[] = {{Engine::NetworkReachability::ReachableViaLocalAreaNetwork, Ads::NoVideoToast.data()},
                        {Engine::NetworkReachability::NotReachable, Ads::NoInternetToast.data()}};
  for (const auto& c : cases) {
    Testing::TempFolder data;
    // Built here and not through AdsWorld, because the network state is part of the world's
    // configuration.
    Engine::World world(Engine::WorldConfig{
        .contentDir = STACKWAY_TEST_CONTENT, .dataDir = data.path, .seed = 1, .reachability = c.reachability});
    Engine::LogCapture log;
    auto settings = AdsWorld::Quick();
    // With a fill rate of 0 no video ever arrives, so with a working network only the toast for a
    // missing video fits.
    settings.rewardedVideo.fillRate = 0;
    Sdk::Services::Current().adMediation().SetSettings(settings);
    GameManager::Init();
    world.StepSeconds(1);
    std::optional<RewardedVideoState> result;
    Ads::ShowRewardedVideo("shop", [&](RewardedVideoState s) { result = s; });
    // The answer is there without another step, so the callback ran inside the call.
    EXPECT_EQ(result, RewardedVideoState::NotReady);
    EXPECT_TRUE(log.Contains(std::string("Toast: ") + c.toast));
    ASSERT_TRUE(Android::Device::Current().VisibleToast().has_value());
    EXPECT_EQ(Android::Device::Current().VisibleToast()->text, c.toast);
  }
}

TEST(Ads, ARewardedVideoThatFailsToShowAnswersFailed) {
  auto settings = AdsWorld::Quick();
  settings.rewardedVideo.showFailures = 1;
  AdsWorld w(settings);
  std::optional<RewardedVideoState> result;
  Ads::ShowRewardedVideo("shop", [&](RewardedVideoState s) { result = s; });
  // The failure arrives with the next frame, not inside the call. The shield raised for the video
  // must then come down again, or it would stay over the game.
  w.Frame();
  EXPECT_EQ(result, RewardedVideoState::Failed);
  EXPECT_EQ(w.requests.back(), "hide shield");
  EXPECT_TRUE(w.log.Contains(std::string("Toast: ") + std::string(Ads::VideoFailedToast)));
  EXPECT_EQ(w.Calls("analytics", "logEvent").back()["name"], "ad_rw_failed");
}

}  // namespace
}  // namespace Kestrane
