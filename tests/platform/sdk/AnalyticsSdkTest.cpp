/*
 * Checks the analytics SDK and the event log it writes to. The dependency check has to report the
 * SDK available before events are accepted, and collection has to be switched on before they are
 * recorded. Results are read back from the log in the fake host's data folder.
 */
#include <gtest/gtest.h>

#include <optional>

#include "FakeHost.h"

namespace Sdk {
namespace {

using Testing::ServicesFixture;

TEST(AnalyticsSdk, DependencyCheckEndsAsConfigured) {
  struct Case {
    AnalyticsSdk::CheckOutcome outcome;
    // Empty when the callback must never come.
    std::optional<DependencyStatus> expected;
  };
  const Case cases[] = {
      {AnalyticsSdk::CheckOutcome::Available, DependencyStatus::Available},
      {AnalyticsSdk::CheckOutcome::Unavailable, DependencyStatus::UnavailableMissing},
      {AnalyticsSdk::CheckOutcome::NeverFinishes, std::nullopt},
  };
  for (const auto& c : cases) {
    ServicesFixture f;
    auto& sdk = f.services.analytics();
    sdk.SetOptions({.outcome = c.outcome, .checkDelay = 0.5});
    std::optional<DependencyStatus> got;
    sdk.CheckAndFixDependenciesAsync([&](DependencyStatus s) { got = s; });
    f.Run(0.45);
    EXPECT_FALSE(got.has_value()) << "answered before its delay";
    f.Run(0.1);
    EXPECT_EQ(got, c.expected);
    // Ten more seconds show that the unfinished check stays silent and that a given answer does
    // not change.
    f.Run(10);
    EXPECT_EQ(got, c.expected);
  }
}

TEST(AnalyticsSdk, RecordsEventsOnlyOnceAvailableAndCollecting) {
  ServicesFixture f;
  auto& sdk = f.services.analytics();
  // Refused, because the dependency check has not been run yet.
  EXPECT_FALSE(sdk.LogEvent("early").ok());

  sdk.CheckAndFixDependenciesAsync(nullptr);
  f.Run(1);
  EXPECT_TRUE(sdk.LogEvent("not_collected").ok());  // collection off: accepted, not recorded
  sdk.SetAnalyticsCollectionEnabled(true);
  sdk.SetUserId("user-1");
  const AnalyticsParameter params[] = {{"place", "menu"}, {"level", "3"}};
  ASSERT_TRUE(sdk.LogEvent("ad_rw_shown", params).ok());
  ASSERT_TRUE(sdk.LogEvent("Test_1.4_0").ok());

  struct Bad {
    std::string name;
    std::vector<AnalyticsParameter> params;
  };
  // In turn: an empty name, a name of 41 characters, a name with a space, and a valid name with an
  // empty parameter name. The dots in Test_1.4_0 above are allowed.
  const Bad bad[] = {{"", {}}, {std::string(41, 'x'), {}}, {"has space", {}}, {"ok", {{"", "v"}}}};
  for (const auto& b : bad) {
    Result r = b.params.empty() ? sdk.LogEvent(b.name) : sdk.LogEvent(b.name, b.params);
    EXPECT_FALSE(r.ok()) << b.name;
    EXPECT_FALSE(r.error().empty());
  }

  std::vector<nlohmann::json> events;
  // The log also holds records of other calls, so only logEvent is kept. Of the eight events
  // tried, two remain: the early one, the uncollected one and the four bad ones leave no record.
  for (auto& r : f.host.Records("analytics")) {
    if (r["call"] == "logEvent") events.push_back(r);
  }
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0]["name"], "ad_rw_shown");
  EXPECT_EQ(events[0]["params"], (nlohmann::json{{"place", "menu"}, {"level", "3"}}));
  EXPECT_EQ(events[0]["userId"], "user-1");
  EXPECT_EQ(events[1]["name"], "Test_1.4_0");
  // Without parameters the member is left out, not written as an empty object.
  EXPECT_FALSE(events[1].contains("params"));
  EXPECT_EQ(sdk.eventsRecorded(), 2);
}

TEST(AnalyticsSdk, AnUnwritableLogFailsTheCallWithOneErrorLine) {
  ServicesFixture f;
  auto& sdk = f.services.analytics();
  sdk.CheckAndFixDependenciesAsync(nullptr);
  sdk.SetAnalyticsCollectionEnabled(true);
  f.Run(1);
  // Writes start to fail only after the SDK is available, and earlier lines are cleared, so the
  // one error line left must come from the two calls below.
  f.host.failWrites = true;
  f.host.lines.clear();
  EXPECT_FALSE(sdk.LogEvent("a").ok());
  EXPECT_FALSE(sdk.LogEvent("b").ok());
  ASSERT_EQ(f.host.lines.size(), 1u);
  EXPECT_EQ(f.host.lines[0].level, LogLevel::Error);
}

TEST(EventLog, EachRunStartsAfreshAndKeepsThePreviousRun) {
  Testing::FakeHost host;
  {
    // The scope ends the first log before the second opens, as one run ends before the next.
    // Opening the second moves the old records to demo.previous.
    EventLog first(host, "demo");
    ASSERT_TRUE(first.Write("one").ok());
  }
  EventLog second(host, "demo");
  ASSERT_TRUE(second.Write("two").ok());
  EXPECT_EQ(host.Calls("demo"), (std::vector<std::string>{"two"}));
  EXPECT_EQ(host.Calls("demo.previous"), (std::vector<std::string>{"one"}));
}

}  // namespace
}  // namespace Sdk
