#include <gtest/gtest.h>

#include "ServicesWorld.h"
#include "framework/core/EventManager.h"
#include "framework/services/Ads.h"
#include "framework/services/Config.h"
#include "framework/services/GameManager.h"
#include "platform/engine/Object.h"

namespace Kestrane {
namespace {

using Testing::ServicesWorld;
using Values = std::map<std::string, std::string, std::less<>>;

// The answer becomes available 0.2 s after it is asked for, so the service has to wait for it
// across frames.
void ServeRemote(ServicesWorld& w, Values values,
                 Sdk::GameAnalyticsSdk::RemoteMode mode = Sdk::GameAnalyticsSdk::RemoteMode::Normal) {
  w.sdk().gameAnalytics().SetOptions(
      {.remoteConfigFile = {}, .remoteValues = std::move(values), .remoteDelay = 0.2, .mode = mode});
}

// Returns whether the completion ran within `limit` seconds, stepping 0.1 s at a time. The limit
// turns a boot that never completes into a false result instead of an endless loop.
bool Booted(ServicesWorld& w, double limit = 20) {
  bool done = false;
  GameManager::Init([&] { done = true; });
  for (double t = 0; t < limit && !done; t += 0.1) w.Run(0.1);
  return done;
}

// Null until the advertising service exists, which the tests use to show that it has not started
// yet.
Ads* AdService() { return Engine::FindObjectOfType<Ads>(); }

TEST(Config, DefaultsHoldBeforeInitAndWithNothingDefinedRemotely) {
  ServicesWorld w;
  EXPECT_TRUE(Config::CheatEnabled());
  EXPECT_FLOAT_EQ(Config::InterstitialCappingTime(), 45);
  // Config::Initialized() does make the service, so it must not be called ahead of this check.
  EXPECT_EQ(Engine::Object::Find("Kestrane.Config (Singleton)"), nullptr) << "reading values makes no object";

  int announced = 0;
  struct Listener {
    int* count;
    void On(const EventAction::Data&) { ++*count; }
  } listener{&announced};
  // Subscribed before the boot, because the announcement goes out during it.
  EventManager::Subscribe(EventType::ConfigsLoaded, EventAction::Of(&listener, &Listener::On));
  // An empty map is a normal answer that defines no key, unlike the NeverReady mode, where no
  // answer comes.
  ServeRemote(w, {});
  ASSERT_TRUE(Booted(w));
  w.Run(0.1);  // announcements are delivered one per frame
  EXPECT_EQ(Config::AdAppKey(), "7c3be0429");
  EXPECT_FLOAT_EQ(Config::InterstitialCappingTime(), 45);
  EXPECT_FLOAT_EQ(Config::InterstitialRewardedVideoCappingTime(), 45);
  EXPECT_FLOAT_EQ(Config::FirstInterstitialCappingTime(), 45);
  EXPECT_TRUE(Config::BannerEnabled());
  EXPECT_TRUE(Config::CheatEnabled());
  EXPECT_EQ(announced, 1);
  ASSERT_NE(AdService(), nullptr);
  EXPECT_EQ(AdService()->state(), Ads::State::Initialized);
  EXPECT_TRUE(w.sdk().adMediation().initialized());
}

// Each row serves one key and checks both settings, so a value must change its own setting and
// leave the other alone. " 1,200.5 " loses its spaces and comma and reads as 1200.5, while
// "thirty" is no number and leaves 45. For the flag, "false" counts in any case and with spaces
// around it, but "0" and "yes" leave it true.
TEST(Config, RemoteValuesAreParsedOrKeepTheDefault) {
  struct Case {
    std::string key, value;
    float capping;  // InterstitialCappingTime after the read
    bool banner;    // BannerEnabled after the read
  };
  const Case cases[] = {
      {"interstitial_capping_time", "30", 30, true},
      {"interstitial_capping_time", "thirty", 45, true},
      {"interstitial_capping_time", " 1,200.5 ", 1200.5f, true},
      {"interstitial_capping_time", "", 45, true},
      {"banner_enabled", "FALSE", 45, false},
      {"banner_enabled", " false ", 45, false},
      {"banner_enabled", "0", 45, true},
      {"banner_enabled", "yes", 45, true},
  };
  for (const auto& c : cases) {
    ServicesWorld w;
    ServeRemote(w, {{c.key, c.value}});
    ASSERT_TRUE(Booted(w)) << c.key << "=" << c.value;
    EXPECT_FLOAT_EQ(Config::InterstitialCappingTime(), c.capping) << c.key << "=" << c.value;
    EXPECT_EQ(Config::BannerEnabled(), c.banner) << c.key << "=" << c.value;
  }
}

TEST(Config, EveryValueHasItsKeyAndIsReadOnce) {
  ServicesWorld w;
  // The three capping times share the default 45, so they are served as 10, 20 and 30: a getter
  // reading another one's key would show the wrong number.
  ServeRemote(w, {{"ad_app_key", "other-key"},
                  {"interstitial_capping_time", "10"},
                  {"interstitial_reward_capping_time", "20"},
                  {"first_interstitial_capping_time", "30"},
                  {"banner_enabled", "false"},
                  {"cheat_enabled", "False"}});
  ASSERT_TRUE(Booted(w));
  EXPECT_EQ(Config::AdAppKey(), "other-key");
  EXPECT_FLOAT_EQ(Config::InterstitialCappingTime(), 10);
  EXPECT_FLOAT_EQ(Config::InterstitialRewardedVideoCappingTime(), 20);
  EXPECT_FLOAT_EQ(Config::FirstInterstitialCappingTime(), 30);
  EXPECT_FALSE(Config::BannerEnabled());
  EXPECT_FALSE(Config::CheatEnabled());
  // The service no longer looks: new server values change nothing.
  ServeRemote(w, {{"interstitial_capping_time", "99"}});
  // One second is well past the 0.2 s delay, so a service that still looked would have picked up
  // 99.
  w.Run(1);
  EXPECT_FLOAT_EQ(Config::InterstitialCappingTime(), 10);
}

TEST(Config, AnEmptyRemoteKeyKeepsTheBuiltInOneAndAdvertisingStarts) {
  ServicesWorld w;
  ServeRemote(w, {{"ad_app_key", ""}, {"interstitial_capping_time", "30"}});
  ASSERT_TRUE(Booted(w));
  EXPECT_EQ(Config::AdAppKey(), "7c3be0429");
  // The fallback works value by value: the empty key is replaced while the number in the same
  // answer is still used.
  EXPECT_FLOAT_EQ(Config::InterstitialCappingTime(), 30);
  EXPECT_TRUE(w.sdk().adMediation().initialized());
  EXPECT_TRUE(w.log.Contains("Boot: advertising initialised"));
}

TEST(Config, MalformedValuesKeepEveryDefault) {
  ServicesWorld w;
  // The served 30 must not appear below. The malformed text neither parses as a number nor reads
  // as a flag, so 45 and true remain.
  ServeRemote(w, {{"interstitial_capping_time", "30"}}, Sdk::GameAnalyticsSdk::RemoteMode::Malformed);
  ASSERT_TRUE(Booted(w));
  EXPECT_FLOAT_EQ(Config::InterstitialCappingTime(), 45);
  EXPECT_TRUE(Config::BannerEnabled());
  // The key is a text: the malformed answer is taken as it comes.
  EXPECT_EQ(Config::AdAppKey(), Sdk::GameAnalyticsSdk::kMalformedValue);
}

TEST(Config, ANeverReadyConfigurationEndsInTheDefaultsAfterItsBoundedWait) {
  ServicesWorld w;
  ServeRemote(w, {{"interstitial_capping_time", "30"}}, Sdk::GameAnalyticsSdk::RemoteMode::NeverReady);
  bool done = false;
  GameManager::Init([&] { done = true; });
  w.Run(1);  // analytics is ready by now; the configuration wait has begun
  ASSERT_TRUE(GameManager::AnalyticsReady());
  // The configuration wait began at some point in the first second, so with a bound of 5 s it ends
  // between 5 and 6 s. This step stops at 4.5 s, before the earliest end, and the next one reaches
  // 6 s, past the latest.
  w.Run(Config::RemoteValuesTimeout - 1.5);
  EXPECT_FALSE(done);
  EXPECT_FALSE(Config::Initialized());
  w.Run(1.5);
  EXPECT_TRUE(done);
  EXPECT_TRUE(Config::Initialized());
  EXPECT_FLOAT_EQ(Config::InterstitialCappingTime(), 45);
  EXPECT_EQ(w.Lines(Engine::LogLevel::Warning, "no remote configuration"), 1);
  ASSERT_NE(AdService(), nullptr);
  EXPECT_EQ(AdService()->state(), Ads::State::Initialized);
}

// Only the boot's request starts the bound: a service that exists before it
// (placed in a scene, or read early) keeps waiting for the remote values.
TEST(Config, TheBoundCountsFromInitNotFromCreation) {
  ServicesWorld w;
  ServeRemote(w, {}, Sdk::GameAnalyticsSdk::RemoteMode::NeverReady);
  EXPECT_FALSE(Config::Initialized());  // makes the service, waiting
  // Three seconds beyond the bound without Init: had creation started the count, the defaults and
  // the warning would be there by now.
  w.Run(Config::RemoteValuesTimeout + 3);
  EXPECT_FALSE(Config::Initialized());
  EXPECT_EQ(AdService(), nullptr) << "advertising starts only after the values are read";
  EXPECT_EQ(w.Lines(Engine::LogLevel::Warning, "no remote configuration"), 0);

  Config::Init();
  // The count starts afresh at Init, so 4.5 s later the service is still waiting, and one second
  // more takes it past 5 s.
  w.Run(Config::RemoteValuesTimeout - 0.5);
  EXPECT_FALSE(Config::Initialized());
  w.Run(1);
  EXPECT_TRUE(Config::Initialized());
  EXPECT_EQ(w.Lines(Engine::LogLevel::Warning, "no remote configuration after 5 s"), 1);
  // GameManager was never started here, so advertising follows from the end of the configuration
  // wait and not from the boot.
  ASSERT_NE(AdService(), nullptr);
}

}  // namespace
}  // namespace Kestrane
