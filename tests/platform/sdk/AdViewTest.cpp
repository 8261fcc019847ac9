/*
 * Runs the ad view inside a real engine world and presses its buttons as a person would. Presses
 * go from the view to the mediation SDK, whose callbacks are noted in seen, while the SDK's state
 * comes back to the view as the world steps. That is why a step stands between an action and the
 * check of what is on screen.
 */
#include <gtest/gtest.h>

#include "platform/engine/Object.h"
#include "platform/engine/World.h"
#include "platform/sdk/AdView.h"
#include "platform/sdk/Services.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace Sdk {
namespace {

// The view in a world without a data folder, with quick ads.
struct ViewWorld {
  // Must stay ahead of sdk: members are built in order, and Services::Current() has to find the
  // services of this world.
  Engine::World world{Engine::WorldConfig{.contentDir = STACKWAY_TEST_CONTENT}};
  AdMediationSdk& sdk = Services::Current().adMediation();
  AdView* view = nullptr;
  std::vector<std::string> seen;
  std::vector<Engine::Connection> subscriptions;

  // Sets the latencies before Init, which starts loading a rewarded video. The half second stepped
  // at the end outlasts the 0.1 s latency, so a test begins with a video available.
  ViewWorld() {
    AdMediationSettings settings;
    settings.interstitial = {.loadLatency = 0.1f, .length = 2.0f};
    settings.rewardedVideo = {.loadLatency = 0.1f, .length = 3.0f};
    settings.banner = {.loadLatency = 0.1f};
    sdk.SetSettings(settings);
    view = AdView::Create();
    subscriptions.push_back(sdk.interstitialClosed.Subscribe([this] { seen.push_back("closed"); }));
    subscriptions.push_back(sdk.interstitialClicked.Subscribe([this] { seen.push_back("clicked"); }));
    subscriptions.push_back(sdk.rewardedVideoRewarded.Subscribe(
        [this](const AdPlacementInfo&) { seen.push_back("rewarded"); }));
    subscriptions.push_back(sdk.rewardedVideoClosed.Subscribe([this] { seen.push_back("rw closed"); }));
    subscriptions.push_back(sdk.bannerClicked.Subscribe([this] { seen.push_back("banner clicked"); }));
    sdk.Init("key");
    world.StepSeconds(0.5);
  }
  // Clicks through the Button component, so the view's own wiring is tested too. The object must
  // have a Button, as the pointer is used unchecked.
  void Press(Engine::Object* object) { object->GetComponent<Engine::Button>()->Click(); }
};

TEST(AdView, AnInterstitialWaitsForThePersonToCloseItOnceItsCountdownEnds) {
  ViewWorld w;
  EXPECT_FALSE(w.view->cover()->activeSelf());
  w.sdk.LoadInterstitial();
  w.world.StepSeconds(0.5);
  ASSERT_TRUE(w.sdk.ShowInterstitial("FS45").ok());
  w.world.Step();
  EXPECT_TRUE(w.view->cover()->activeSelf());
  EXPECT_FALSE(w.view->closeButton()->activeSelf());
  EXPECT_EQ(w.view->countdown()->text(), "Close in 2");
  w.Press(w.view->cover());  // a tap on the ad is a click on it
  w.world.StepSeconds(5);    // long past the countdown: nobody closes it but the person
  EXPECT_TRUE(w.view->cover()->activeSelf());
  ASSERT_TRUE(w.view->closeButton()->activeSelf());
  EXPECT_EQ(w.view->countdown()->text(), "");
  w.Press(w.view->closeButton());
  w.world.Step();
  EXPECT_FALSE(w.view->cover()->activeSelf());
  // A single click is noted, so pressing the close button does not also count as a tap on the ad.
  EXPECT_EQ(w.seen, (std::vector<std::string>{"clicked", "closed"}));
}

TEST(AdView, ARewardedVideoCanBeClosedEarlyOrWatchedToTheEnd) {
  for (bool early : {true, false}) {
    ViewWorld w;
    ASSERT_TRUE(w.sdk.IsRewardedVideoAvailable());
    w.sdk.ShowRewardedVideo("shop");
    w.world.Step();
    ASSERT_TRUE(w.view->closeButton()->activeSelf()) << "a rewarded video may always be closed";
    // 3.5 s runs past the 3 s video, so the reward is earned while the ad stays up until the
    // button is pressed. In the early pass a single step has gone by, and the nearly 3 s left
    // round up to 3.
    if (!early) w.world.StepSeconds(3.5);
    EXPECT_EQ(w.view->countdown()->text(), early ? "Reward in 3 s" : "Reward earned");
    w.Press(w.view->closeButton());
    w.world.Step();
    EXPECT_FALSE(w.view->cover()->activeSelf());
    const std::vector<std::string> expected =
        early ? std::vector<std::string>{"rw closed"} : std::vector<std::string>{"rewarded", "rw closed"};
    EXPECT_EQ(w.seen, expected);
  }
}

TEST(AdView, TheBannerStripShowsWhileDisplayedAndTakesClicks) {
  ViewWorld w;
  w.sdk.LoadBanner(BannerSize::Smart, BannerPosition::Bottom);
  w.world.StepSeconds(0.5);
  // Loading alone does not show the strip; it appears at the step after DisplayBanner.
  EXPECT_FALSE(w.view->banner()->activeSelf());
  ASSERT_TRUE(w.sdk.DisplayBanner().ok());
  w.world.Step();
  ASSERT_TRUE(w.view->banner()->activeSelf());
  w.Press(w.view->banner());
  w.world.Step();
  EXPECT_EQ(w.seen, (std::vector<std::string>{"banner clicked"}));
  ASSERT_TRUE(w.sdk.HideBanner().ok());
  w.world.Step();
  EXPECT_FALSE(w.view->banner()->activeSelf());
}

}  // namespace
}  // namespace Sdk
