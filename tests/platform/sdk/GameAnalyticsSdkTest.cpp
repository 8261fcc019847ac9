/*
 * Checks remote values and event recording in the game analytics SDK. RemoteConfigFile turns JSON
 * text into a map of texts; the SDK serves that map once its delay after Initialize has passed,
 * and until then answers with the caller's default. Tests therefore write the file and set the
 * options first, then initialise, then run frames.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "FakeHost.h"
#include "platform/sdk/RemoteConfigFile.h"

namespace Sdk {
namespace {

using Testing::ServicesFixture;

// The temporary stream closes at the end of the statement, so the text is on disk before the SDK
// reads it.
void WriteFile(const std::filesystem::path& path, const std::string& text) { std::ofstream(path) << text; }

// Numbers and booleans are turned into text, so 30 becomes "30" and true becomes "true". A list or
// null refuses the whole file: in the case with a and b, the valid a is dropped along with the
// faulty b.
TEST(RemoteConfigFile, KeepsTextsAndRefusesOtherValuesWholesale) {
  struct Case {
    const char* text;
    std::map<std::string, std::string, std::less<>> values;
    const char* errorMentions;  // nullptr: no error
  };
  const Case cases[] = {
      {R"({"interstitial_capping_time":"30","banner_enabled":"FALSE"})",
       {{"banner_enabled", "FALSE"}, {"interstitial_capping_time", "30"}}, nullptr},
      {R"({"a":30,"b":true,"c":2.5})", {{"a", "30"}, {"b", "true"}, {"c", "2.5"}}, nullptr},
      {R"({})", {}, nullptr},
      {R"({"a":"1","b":[1]})", {}, "\"b\""},
      {R"({"a":null})", {}, "\"a\""},
      {R"(["a"])", {}, "object"},
      {R"({"a":)", {}, "JSON"},
  };
  for (const auto& c : cases) {
    auto read = RemoteConfigFile::Parse(c.text, "remote.json");
    EXPECT_EQ(read.values, c.values) << c.text;
    if (c.errorMentions) {
      EXPECT_NE(read.error.find(c.errorMentions), std::string::npos) << c.text << " -> " << read.error;
      EXPECT_NE(read.error.find("remote.json"), std::string::npos);
    } else {
      EXPECT_EQ(read.error, "") << c.text;
    }
  }
}

TEST(GameAnalyticsSdk, RemoteValuesComeFromTheDataFolderAfterTheDelay) {
  ServicesFixture f;
  WriteFile(f.host.DataFolder() / "remote_config.json", R"({"interstitial_capping_time":"30"})");
  auto& sdk = f.services.gameAnalytics();
  // With no file named, the SDK looks for remote_config.json in the data folder.
  sdk.SetOptions({.remoteConfigFile = {}, .remoteValues = {}, .remoteDelay = 0.5});
  EXPECT_FALSE(sdk.IsRemoteConfigsReady());
  sdk.Initialize();
  // 27 frames stop at 0.45 s, before the 0.5 s delay, so the default 45 is returned even though
  // the file holds 30. Six more frames reach 0.55 s.
  f.Run(0.45);
  EXPECT_FALSE(sdk.IsRemoteConfigsReady());
  EXPECT_EQ(sdk.GetRemoteConfigsValueAsString("interstitial_capping_time", "45"), "45");
  f.Run(0.1);
  ASSERT_TRUE(sdk.IsRemoteConfigsReady());
  EXPECT_EQ(sdk.GetRemoteConfigsValueAsString("interstitial_capping_time", "45"), "30");
  // A key that the file does not hold gets the caller's default even when the values are ready.
  EXPECT_EQ(sdk.GetRemoteConfigsValueAsString("banner_enabled", "True"), "True");
}

TEST(GameAnalyticsSdk, ModesAndFaultyFiles) {
  struct Case {
    const char* what;
    GameAnalyticsSdk::RemoteMode mode;
    const char* fileText;  // written to the named file; nullptr: no file
    // Decides whether a missing file is a fault: a file asked for by name gives an error line,
    // while the absence of the default one is normal.
    bool named;            // the file was given explicitly (the command-line option)
    // A missing or broken file still makes the configuration ready, with defaults as answers, so a
    // caller waiting for it is not held up. Only the NeverReady mode keeps it waiting.
    bool ready;
    std::string answer;  // for key "k" with default "d"
    bool errorLine;
  };
  const std::string malformed(GameAnalyticsSdk::kMalformedValue);
  const Case cases[] = {
      {"no file in the data folder", GameAnalyticsSdk::RemoteMode::Normal, nullptr, false, true, "d", false},
      {"named file missing", GameAnalyticsSdk::RemoteMode::Normal, nullptr, true, true, "d", true},
      {"broken JSON", GameAnalyticsSdk::RemoteMode::Normal, "{oops", true, true, "d", true},
      {"named file", GameAnalyticsSdk::RemoteMode::Normal, R"({"k":"v"})", true, true, "v", false},
      {"never ready", GameAnalyticsSdk::RemoteMode::NeverReady, R"({"k":"v"})", true, false, "d", false},
      {"malformed values", GameAnalyticsSdk::RemoteMode::Malformed, R"({"k":"v"})", true, true, malformed, false},
  };
  for (const auto& c : cases) {
    ServicesFixture f;
    const auto path = f.host.DataFolder() / (c.named ? "served.json" : "remote_config.json");
    if (c.fileText) WriteFile(path, c.fileText);
    auto& sdk = f.services.gameAnalytics();
    sdk.SetOptions({.remoteConfigFile = c.named ? path : std::filesystem::path(),
                    .remoteValues = {},
                    .remoteDelay = 0.1,
                    .mode = c.mode});
    sdk.Initialize();
    // Far beyond the 0.1 s delay, so a configuration not ready by now is held back by its mode and
    // not merely late.
    f.Run(5);
    EXPECT_EQ(sdk.IsRemoteConfigsReady(), c.ready) << c.what;
    EXPECT_EQ(sdk.GetRemoteConfigsValueAsString("k", "d"), c.answer) << c.what;
    const bool error = std::any_of(f.host.lines.begin(), f.host.lines.end(),
                                   [](const auto& l) { return l.level == LogLevel::Error; });
    EXPECT_EQ(error, c.errorLine) << c.what;
  }
}

TEST(GameAnalyticsSdk, EventsAreRecordedAfterInitialisationOnly) {
  ServicesFixture f;
  auto& sdk = f.services.gameAnalytics();
  sdk.NewDesignEvent("too_early");
  ASSERT_EQ(f.host.lines.size(), 1u);
  EXPECT_EQ(f.host.lines[0].level, LogLevel::Warning);
  sdk.Initialize();
  sdk.Initialize();  // ignored, with a warning
  sdk.NewDesignEvent("Test_1.4_1");
  sdk.NewAdEvent(AdAction::Show, AdType::Banner, "mediation", "");
  EXPECT_EQ(f.host.Calls("game_analytics"), (std::vector<std::string>{"initialize", "designEvent", "adEvent"}));
  auto records = f.host.Records("game_analytics");
  EXPECT_EQ(records[1]["eventId"], "Test_1.4_1");
  EXPECT_EQ(records[2]["action"], "show");
  EXPECT_EQ(records[2]["adType"], "banner");
  // An empty placement is recorded as an empty text, not left out.
  EXPECT_EQ(records[2]["adPlacement"], "");
  // One warning for the early event and one for the second Initialize; the valid calls add none.
  EXPECT_EQ(f.host.lines.size(), 2u);
}

}  // namespace
}  // namespace Sdk
