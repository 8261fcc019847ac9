/*
 * Checks the attribution SDK and the advertising id it shares with ad mediation. Events count only
 * after a start with a token, and the attribution callback follows after a fixed delay. What was
 * recorded is read back from the event log, and both that file and the host's log lines are
 * searched for the application token.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "FakeHost.h"

namespace Sdk {
namespace {

using Testing::ServicesFixture;

// Returns the whole file as one string, or an empty string if it cannot be opened. A search that
// expects to find nothing therefore relies on the record count asserted before it.
std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(AttributionSdk, RecordsStartAndEventsButNeverTheApplicationToken) {
  ServicesFixture f;
  auto& sdk = f.services.attribution();
  sdk.TrackEvent(AttributionEvent("early1"));  // before start: dropped
  EXPECT_EQ(f.host.lines.size(), 1u);

  AttributionConfig config("secret-token", AttributionEnvironment::Production, true);
  config.SetLogLevel(AttributionLogLevel::Verbose);
  int attributions = 0;
  config.SetAttributionChangedCallback([&](const AttributionInfo& info) {
    ++attributions;
    EXPECT_EQ(info.network, "Organic");
  });
  sdk.Start(config);
  ASSERT_TRUE(sdk.started());
  sdk.Start(config);  // refused
  AttributionEvent event("wm3zpd");
  event.AddCallbackParameter("place", "menu");
  sdk.TrackEvent(event);
  sdk.TrackEvent(AttributionEvent("ud7kca"));
  f.Run(AttributionSdk::kAttributionDelay + 0.1);
  // One callback although Start was called twice, as the second call is refused.
  EXPECT_EQ(attributions, 1);
  EXPECT_EQ(sdk.eventsSent(), 2);

  auto records = f.host.Records("attribution");
  // The start, the two events and the attribution callback, in that order. The event sent before
  // the start and the refused second start leave no record.
  ASSERT_EQ(records.size(), 4u);
  EXPECT_EQ(records[0]["call"], "start");
  EXPECT_EQ(records[0]["environment"], "production");
  EXPECT_EQ(records[0]["logLevel"], "verbose");
  EXPECT_EQ(records[1]["token"], "wm3zpd");
  EXPECT_EQ(records[1]["callbackParams"], (nlohmann::json{{"place", "menu"}}));
  EXPECT_EQ(records[2]["token"], "ud7kca");
  EXPECT_EQ(records[3]["call"], "attributionChanged");
  EXPECT_EQ(ReadAll(f.host.DataFolder() / "events" / "attribution.jsonl").find("secret-token"),
            std::string::npos);
  for (const auto& line : f.host.lines) EXPECT_EQ(line.text.find("secret-token"), std::string::npos);
}

TEST(AttributionSdk, AStartWithoutTokenIsRefused) {
  ServicesFixture f;
  f.services.attribution().Start(AttributionConfig("", AttributionEnvironment::Sandbox, false));
  EXPECT_FALSE(f.services.attribution().started());
  ASSERT_EQ(f.host.lines.size(), 1u);
  EXPECT_EQ(f.host.lines[0].level, LogLevel::Error);
}

TEST(AdvertisingId, StaysTheSameForOneDataFolderAndIsEmptyWhenLimited) {
  ServicesFixture f;
  std::string fromAttribution;
  f.services.attribution().GetAdvertisingId([&](const std::string& id) { fromAttribution = id; });
  EXPECT_EQ(fromAttribution, "");  // answered at the next frame, not inside the call
  f.Frame();
  // 36 characters is the length of a UUID in text form.
  EXPECT_EQ(fromAttribution.size(), 36u);
  EXPECT_EQ(f.services.adMediation().GetAdvertiserId(), fromAttribution);

  // A second set of services on the same host stands for a later run, since both use the same data
  // folder.
  Services nextRun(f.host);
  EXPECT_EQ(nextRun.advertisingId().Get(), fromAttribution);
  nextRun.advertisingId().SetLimitAdTracking(true);
  EXPECT_EQ(nextRun.adMediation().GetAdvertiserId(), "");
}

}  // namespace
}  // namespace Sdk
