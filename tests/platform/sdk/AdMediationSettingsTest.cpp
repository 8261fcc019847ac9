/*
 * Checks how JSON text becomes ad settings. Parse takes the text and a source name, and returns
 * settings together with an error that is empty on success. One test reads a valid text back
 * member by member; the other feeds faulty texts and checks both halves of the result.
 */
#include <gtest/gtest.h>

#include "platform/sdk/AdMediationSettings.h"

namespace Sdk {
namespace {

TEST(AdMediationSettings, ReadsEveryMember) {
  auto read = AdMediationSettings::Parse(R"({
    "seed": 7,
    "interstitial": {"loadLatency": 0.25, "fillRate": 0.5, "loadFailures": 3, "showFailures": 1,
                     "length": 4, "viewerClosesAfter": 6},
    "rewardedVideo": {"length": 12},
    "banner": {"fillRate": 0}
  })", "ads.json");
  ASSERT_EQ(read.error, "");
  const auto& s = read.settings;
  EXPECT_EQ(s.seed, 7u);
  EXPECT_FLOAT_EQ(s.interstitial.loadLatency, 0.25f);
  EXPECT_FLOAT_EQ(s.interstitial.fillRate, 0.5f);
  EXPECT_EQ(s.interstitial.loadFailures, 3);
  EXPECT_EQ(s.interstitial.showFailures, 1);
  EXPECT_FLOAT_EQ(s.interstitial.length, 4);
  EXPECT_FLOAT_EQ(s.interstitial.viewerClosesAfter, 6);
  EXPECT_FLOAT_EQ(s.rewardedVideo.length, 12);
  EXPECT_FLOAT_EQ(s.rewardedVideo.loadLatency, 2);  // untouched members keep their defaults
  // An explicit 0 is kept as a value and not taken for a missing member.
  EXPECT_FLOAT_EQ(s.banner.fillRate, 0);
}

TEST(AdMediationSettings, AFaultIsNamedAndTheDefaultsStay) {
  struct Case {
    const char* text;
    // Text the error must contain; for a faulty member this is its dotted path, so the person
    // editing the file can find it.
    const char* mentions;
  };
  const Case cases[] = {
      {R"({"interstitial": {"fillRate": 1.5}})", "interstitial.fillRate"},
      {R"({"banner": {"loadLatency": "slow"}})", "banner.loadLatency"},
      {R"({"rewardedVideo": {"loadFailures": 1.5}})", "rewardedVideo.loadFailures"},
      {R"({"rewardedVideo": {"lenght": 3}})", "rewardedVideo.lenght"},
      {R"({"interstital": {}})", "interstital"},
      {R"({"seed": -1})", "seed"},
      {R"({"banner": 3})", "banner"},
      {R"([1])", "object"},
      {R"({)", "JSON"},
  };
  for (const auto& c : cases) {
    auto read = AdMediationSettings::Parse(c.text, "ads.json");
    EXPECT_NE(read.error.find(c.mentions), std::string::npos) << c.text << " -> " << read.error;
    EXPECT_NE(read.error.find("ads.json"), std::string::npos);
    // The first case asks for 1.5 here, so a value out of range must not reach the settings.
    EXPECT_FLOAT_EQ(read.settings.interstitial.fillRate, 1.0f);
  }
}

}  // namespace
}  // namespace Sdk
