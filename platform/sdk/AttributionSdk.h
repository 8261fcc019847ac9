#pragma once
// Stand-in of the attribution SDK: records its start and every event it is
// sent (by token, with callback parameters) in the "attribution" event log,
// reports an organic install attribution shortly after start, and answers
// the advertising-identifier query. The application token is checked but
// never written anywhere.

#include <functional>
#include <optional>
#include <string>

#include "platform/sdk/AdvertisingId.h"
#include "platform/sdk/AttributionConfig.h"
#include "platform/sdk/AttributionEvent.h"
#include "platform/sdk/EventLog.h"
#include "platform/sdk/Scheduler.h"

namespace Sdk {

class AttributionSdk {
public:
  /// Real seconds from start until the install's attribution is reported.
  static constexpr double kAttributionDelay = 1.0;

  AttributionSdk(Host& host, Scheduler& scheduler, AdvertisingId& advertisingId);

  /// Starts the SDK with `config`. A missing application token, or a second
  /// start, is refused with an error line.
  void Start(const AttributionConfig& config);
  bool started() const { return _config.has_value(); }
  /// The configuration in force since start (tests read it back).
  const std::optional<AttributionConfig>& config() const { return _config; }

  /// Sends an event. Before start, or with an empty token, it is dropped with a warning.
  void TrackEvent(const AttributionEvent& event);

  /// Answers the device's advertising identifier on the main thread at the
  /// next frame (empty when ad tracking is limited).
  void GetAdvertisingId(std::function<void(const std::string&)> callback);

  /// Events sent in this run (for tests and tools).
  int eventsSent() const { return _eventsSent; }

private:
  Host& _host;
  Scheduler& _scheduler;
  AdvertisingId& _advertisingId;
  EventLog _log;
  std::optional<AttributionConfig> _config;
  int _eventsSent = 0;
};

}  // namespace Sdk
