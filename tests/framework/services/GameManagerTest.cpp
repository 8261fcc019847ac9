#include <gtest/gtest.h>

#include "ServicesWorld.h"
#include "framework/services/Analytics.h"
#include "framework/services/Config.h"
#include "framework/services/GameManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/Object.h"

namespace Kestrane {
namespace {

using Testing::ServicesWorld;

// Null while no boot object exists, which is why RunUntilBooted tests the pointer before asking
// for the state.
GameManager* Boot() { return Engine::FindObjectOfType<GameManager>(); }

// Steps until the boot completes (at most `limit` frames); returns the frames run.
int RunUntilBooted(ServicesWorld& w, int limit = 2000) {
  // Counting starts at 1 and a run out of frames gives -1, so callers can simply demand a result
  // above 0. At least one frame runs even if the boot is already complete.
  for (int frame = 1; frame <= limit; ++frame) {
    w.Frame();
    if (Boot() && Boot()->state() == GameManager::State::Initialized) return frame;
  }
  return -1;
}

TEST(Boot, CompletionsRunInOrderOnTheCompletionFrameAndLaterOnesAtOnce) {
  ServicesWorld w;
  std::vector<std::string> ran;
  GameManager::Init([&] { ran.push_back("A"); });
  GameManager::Init();  // starts nothing new and queues nothing
  GameManager::Init([&] { ran.push_back("B"); });
  bool sawBoth = false;
  // The loop stops after the first frame in which anything ran, so sawBoth describes that frame
  // alone. If B came a frame after A, the vector would be just {"A"} there and sawBoth would stay
  // false.
  for (int frame = 0; frame < 2000 && ran.empty(); ++frame) {
    w.Frame();
    sawBoth = ran == std::vector<std::string>{"A", "B"};
  }
  EXPECT_TRUE(sawBoth) << "A and B run together, in order, on the completion frame";
  EXPECT_TRUE(Config::Initialized());
  GameManager::Init([&] { ran.push_back("C"); });
  // No frame is run between this Init and the check: after completion the action runs inside the
  // call.
  EXPECT_EQ(ran, (std::vector<std::string>{"A", "B", "C"}));

  // The SDKs were brought up once, however many times Init was called.
  EXPECT_EQ(w.Calls("analytics", "checkDependencies").size(), 1u);
  EXPECT_EQ(w.Calls("game_analytics", "initialize").size(), 1u);
  EXPECT_EQ(w.Calls("social", "init").size(), 1u);
  EXPECT_EQ(Engine::Application::targetFrameRate(), 60);
  // A completion was queued before the object's start: no gameplay scene request of its own.
  EXPECT_TRUE(w.requests.empty());
  EXPECT_TRUE(w.log.Contains("Boot: complete"));
}

TEST(Boot, ItsOwnStartOpensTheGameplaySceneOnceTheBootCompletes) {
  ServicesWorld w;
  // The component is added directly, as a scene would bring it, and no Init call queues a
  // completion. Its own start therefore begins the boot and asks for the gameplay scene.
  Engine::Object::Create("GameManager")->AddComponent<GameManager>();
  w.Frame();
  EXPECT_TRUE(w.requests.empty());
  ASSERT_GT(RunUntilBooted(w), 0);
  // The whole list is compared, so a second request or a loading shield would fail too.
  EXPECT_EQ(w.requests, (std::vector<std::string>{"open Gameplay additive"}));
}

TEST(Boot, ConfigurationThenAttributionStartInTheFrameReadinessIsFirstSeen) {
  ServicesWorld w;
  // A delay of 0.3 s puts several frames before readiness, so the loop sees both sides of the
  // change.
  w.sdk().analytics().SetOptions({.outcome = Sdk::AnalyticsSdk::CheckOutcome::Available, .checkDelay = 0.3});
  GameManager::Init();
  for (int frame = 0; frame < 100; ++frame) {
    w.Frame();
    const bool ready = GameManager::AnalyticsReady();
    const bool configMade = Engine::Object::Find("Kestrane.Config (Singleton)") != nullptr;
    // Equality checks both directions: the service may be made neither before readiness nor a
    // frame after it.
    ASSERT_EQ(configMade, ready) << "frame " << frame;
    ASSERT_EQ(w.sdk().attribution().started(), ready) << "frame " << frame;
    if (ready) break;
  }
  ASSERT_TRUE(GameManager::AnalyticsReady());
  EXPECT_EQ(Boot()->state(), GameManager::State::InitializingConfig);
  EXPECT_TRUE(w.sdk().analytics().collectionEnabled());
  // Both services were made in that frame, the configuration first.
  auto* persistent = w.world.scene(w.world.persistentSceneHandle());
  std::vector<std::string> made;
  // The order of the persistent scene's roots stands for the order in which the services were
  // made.
  for (auto* root : persistent->roots) made.push_back(root->name());
  auto config = std::find(made.begin(), made.end(), "Kestrane.Config (Singleton)");
  auto adjust = std::find(made.begin(), made.end(), "Kestrane.Adjust (Singleton)");
  // Without this check a missing Adjust would pass, since the configuration's position comes
  // before end(). A missing configuration fails by itself, as end() is not before Adjust.
  ASSERT_NE(adjust, made.end());
  EXPECT_LT(config, adjust);
}

TEST(Boot, GoesOnWithoutAnalyticsAfterItsBoundedWait) {
  // A check that ends in Unavailable after 0.2 s does not shorten the wait: both outcomes must
  // still be waiting just before the timeout.
  for (auto outcome : {Sdk::AnalyticsSdk::CheckOutcome::Unavailable, Sdk::AnalyticsSdk::CheckOutcome::NeverFinishes}) {
    ServicesWorld w;
    w.sdk().analytics().SetOptions({.outcome = outcome, .checkDelay = 0.2});
    bool done = false;
    GameManager::Init([&] { done = true; });
    Analytics::LogEvent("held");
    w.Run(GameManager::AnalyticsReadyTimeout - 0.1);
    EXPECT_EQ(Boot()->state(), GameManager::State::InitializingAnalytics);
    EXPECT_FALSE(w.sdk().attribution().started());
    ASSERT_GT(RunUntilBooted(w), 0);
    EXPECT_TRUE(done);
    EXPECT_FALSE(GameManager::AnalyticsReady());
    EXPECT_TRUE(w.sdk().attribution().started());
    EXPECT_EQ(w.Lines(Engine::LogLevel::Warning, "analytics SDK not ready"), 1);
    // Its events stay queued rather than reaching an SDK that is not ready.
    ASSERT_EQ(Analytics::PendingEvents().size(), 1u);
    EXPECT_EQ(Analytics::PendingEvents().front().Name, "held");
  }
}

TEST(Boot, AFailingCompletionIsLoggedAndTheNextOnesStillRun) {
  ServicesWorld w;
  std::vector<std::string> ran;
  GameManager::Init([&] { ran.push_back("A"); });
  GameManager::Init([] { throw std::runtime_error("broken"); });
  // An int is not a std::exception, so the boot has to catch it separately and has no message text
  // to log. Hence "broken" appears once below, while the general failure line appears twice.
  GameManager::Init([] { throw 7; });
  GameManager::Init([&] { ran.push_back("D"); });
  ASSERT_GT(RunUntilBooted(w), 0);
  EXPECT_EQ(ran, (std::vector<std::string>{"A", "D"}));
  EXPECT_EQ(w.Lines(Engine::LogLevel::Error, "broken"), 1);
  EXPECT_EQ(w.Lines(Engine::LogLevel::Error, "a completion action failed"), 2);
}

// Advertising and attribution hand over the user identifier after the bounded
// wait; the analytics SDK hears it only once it is ready, if ever.
TEST(Boot, TheUserIdentifierWaitsForAnalyticsReadiness) {
  struct Case {
    Sdk::AnalyticsSdk::CheckOutcome outcome;
    double checkDelay;
    bool readyInTheEnd;
  };
  // In the last row the check ends 2 s after the boot has stopped waiting, so analytics becomes
  // ready late and the held identifier must still arrive.
  const Case cases[] = {
      {Sdk::AnalyticsSdk::CheckOutcome::Unavailable, 0.2, false},
      {Sdk::AnalyticsSdk::CheckOutcome::NeverFinishes, 0.2, false},
      {Sdk::AnalyticsSdk::CheckOutcome::Available, GameManager::AnalyticsReadyTimeout + 2.0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "outcome " << static_cast<int>(c.outcome));
    ServicesWorld w;
    w.sdk().analytics().SetOptions({.outcome = c.outcome, .checkDelay = c.checkDelay});
    GameManager::Init();
    ASSERT_GT(RunUntilBooted(w), 0);
    w.Run(0.5);  // advertising and attribution have both started and asked for the identifier
    // This holds in the last row because the rest of the boot and the half second fit into those 2
    // s.
    ASSERT_FALSE(GameManager::AnalyticsReady());
    EXPECT_TRUE(w.sdk().analytics().userId().empty());
    EXPECT_TRUE(w.Calls("analytics", "setUserId").empty());
    ASSERT_TRUE(Analytics::PendingUserId().has_value());
    // Copied now, because a delivery during the next run clears the pending value.
    const std::string held = *Analytics::PendingUserId();
    EXPECT_FALSE(held.empty());
    // Three seconds reach past the late check, so the last row has delivered by then, while the
    // other two must still hold the identifier.
    w.Run(3);
    EXPECT_EQ(GameManager::AnalyticsReady(), c.readyInTheEnd);
    EXPECT_EQ(w.sdk().analytics().userId(), c.readyInTheEnd ? held : "");
    EXPECT_EQ(Analytics::PendingUserId().has_value(), !c.readyInTheEnd);
  }
}

}  // namespace
}  // namespace Kestrane
