/*
 * Checks analytics events and writes the accepted ones to the event log. A client runs the
 * dependency check first; its scheduled answer sets _available, and until then Record refuses each
 * event. Both LogEvent overloads end in Record, which tests availability, then names, then whether
 * collection is on. Collection starts off, so a valid event returns Ok but is dropped until it is
 * switched on.
 */
#include "platform/sdk/AnalyticsSdk.h"

#include <algorithm>
#include <cctype>

namespace Sdk {
namespace {

// The service accepts names of 1 to 40 printable characters without spaces.
std::string NameFault(std::string_view what, std::string_view name) {
  if (name.empty()) return std::string(what) + " is empty";
  if (name.size() > 40) return std::string(what) + " \"" + std::string(name) + "\" is longer than 40 characters";
  // The parameter is unsigned char because isgraph is undefined for the negative values a plain
  // char may hold.
  const bool printable = std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isgraph(c); });
  if (!printable) return std::string(what) + " \"" + std::string(name) + "\" has spaces or control characters";
  return {};
}

const char* StatusName(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available: return "available";
    case DependencyStatus::UnavailableMissing: return "unavailable (missing)";
    case DependencyStatus::UnavailableOther: return "unavailable";
  }
  return "unknown";
}

}  // namespace

AnalyticsSdk::AnalyticsSdk(Host& host, Scheduler& scheduler) : _scheduler(scheduler), _log(host, "analytics") {}

void AnalyticsSdk::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation) {
  (void)_log.Write("checkDependencies");
  if (_options.outcome == CheckOutcome::NeverFinishes) return;
  // Settled when the check starts, so a later SetOptions does not alter a check already under way.
  const DependencyStatus status =
      _options.outcome == CheckOutcome::Available ? DependencyStatus::Available : DependencyStatus::UnavailableMissing;
  _scheduler.After(_options.checkDelay, [this, status, continuation = std::move(continuation)] {
    // Set before the continuation runs, so the continuation can log events itself. Nothing clears
    // it: a later check that ends unavailable leaves events accepted.
    if (status == DependencyStatus::Available) _available = true;
    (void)_log.Write("dependenciesChecked", {{"status", StatusName(status)}});
    if (continuation) continuation(status);
  });
}

void AnalyticsSdk::SetAnalyticsCollectionEnabled(bool enabled) {
  _collectionEnabled = enabled;
  (void)_log.Write("setCollectionEnabled", {{"enabled", enabled}});
}

Result AnalyticsSdk::LogEvent(std::string_view name) { return Record(name, {}, false); }

Result AnalyticsSdk::LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) {
  return Record(name, parameters, true);
}

Result AnalyticsSdk::Record(std::string_view name, std::span<const AnalyticsParameter> parameters,
                            bool withParameters) {
  if (!_available) return Result::Fail("used before its dependencies were reported available");
  if (auto fault = NameFault("event name", name); !fault.empty()) return Result::Fail(fault);
  nlohmann::ordered_json fields = {{"name", std::string(name)}};
  // Tells an empty parameter list, recorded as an empty params object, from a name-only event,
  // which has no params field.
  if (withParameters) {
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    for (const auto& p : parameters) {
      if (auto fault = NameFault("parameter name", p.name); !fault.empty()) return Result::Fail(fault);
      // A repeated name overwrites the earlier value: level = 1 followed by level = 2 records only
      // 2.
      params[p.name] = p.value;
    }
    fields["params"] = std::move(params);
  }
  // Comes after the name checks, so a bad name is reported even while collection is off.
  if (!_collectionEnabled) return Result::Ok();
  if (!_userId.empty()) fields["userId"] = _userId;
  Result written = _log.Write("logEvent", std::move(fields));
  if (written) ++_eventsRecorded;
  return written;
}

void AnalyticsSdk::SetUserId(std::string_view userId) {
  _userId = std::string(userId);
  (void)_log.Write("setUserId", {{"userId", _userId}});
}

}  // namespace Sdk
