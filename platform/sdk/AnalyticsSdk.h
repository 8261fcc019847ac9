#pragma once
// Stand-in of the analytics SDK. It answers its dependency check after a
// short delay (or reports the dependencies missing, or never answers, when a
// test asks), and records the events it receives in the "analytics" event
// log. Like the service it stands for, it refuses to be used before its
// dependency check has reported them available.

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "platform/sdk/AnalyticsParameter.h"
#include "platform/sdk/DependencyStatus.h"
#include "platform/sdk/EventLog.h"
#include "platform/sdk/Result.h"
#include "platform/sdk/Scheduler.h"

namespace Sdk {

class AnalyticsSdk {
public:
  /// How the dependency check ends.
  enum class CheckOutcome { Available, Unavailable, NeverFinishes };

  struct Options {
    CheckOutcome outcome = CheckOutcome::Available;
    /// Real seconds from the check's start to its answer (>= 0).
    double checkDelay = 0.25;
  };

  AnalyticsSdk(Host& host, Scheduler& scheduler);

  /// Changes how later dependency checks end.
  void SetOptions(const Options& options) { _options = options; }
  const Options& options() const { return _options; }

  /// Starts the dependency check; `continuation` receives its status on the
  /// main thread after the configured delay (never, in NeverFinishes mode).
  void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation);

  /// Switches collection; events are dropped (not recorded) while it is off.
  void SetAnalyticsCollectionEnabled(bool enabled);
  bool collectionEnabled() const { return _collectionEnabled; }

  /// Records a name-only event. Fails for an invalid name, before the
  /// dependencies were reported available, or when the log cannot be written.
  Result LogEvent(std::string_view name);
  /// Records an event with parameters (each name non-empty).
  Result LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters);

  /// Sets the identifier events are attributed to.
  void SetUserId(std::string_view userId);
  const std::string& userId() const { return _userId; }

  /// Events recorded in this run (for tests and tools).
  int eventsRecorded() const { return _eventsRecorded; }

private:
  Result Record(std::string_view name, std::span<const AnalyticsParameter> parameters, bool withParameters);

  Scheduler& _scheduler;
  EventLog _log;
  Options _options;
  bool _available = false;
  bool _collectionEnabled = false;
  std::string _userId;
  int _eventsRecorded = 0;
};

}  // namespace Sdk
