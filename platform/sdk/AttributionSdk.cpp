/*
 * Records attribution calls in an event log and delivers two answers, the install's attribution
 * and the advertising identifier, through scheduled callbacks. Start stores the configuration, and
 * TrackEvent drops events until it has; GetAdvertisingId does not check for it. The scheduled
 * lambdas capture this object, so it has to be alive whenever the scheduler ticks.
 */
#include "platform/sdk/AttributionSdk.h"

namespace Sdk {
namespace {

const char* LevelName(AttributionLogLevel level) {
  // The level's numeric value is the index, so the names must keep the order of the enumerators,
  // and only values 0 to 6 have an entry.
  static constexpr const char* kNames[] = {"verbose", "debug", "info", "warn", "error", "assert", "suppress"};
  return kNames[static_cast<int>(level)];
}

}  // namespace

AttributionSdk::AttributionSdk(Host& host, Scheduler& scheduler, AdvertisingId& advertisingId)
    : _host(host), _scheduler(scheduler), _advertisingId(advertisingId), _log(host, "attribution") {}

void AttributionSdk::Start(const AttributionConfig& config) {
  if (_config) {
    _host.Log(LogLevel::Error, "attribution: already started; the second start is ignored");
    return;
  }
  if (config.appToken.empty()) {
    _host.Log(LogLevel::Error, "attribution: no application token; not started");
    return;
  }
  // Stored before the report is queued: the lambda below reads the callback from this copy, as the
  // caller's config may be gone when the delay ends.
  _config = config;
  (void)_log.Write("start", {{"environment", config.environment == AttributionEnvironment::Production ? "production"
                                                                                                     : "sandbox"},
                             {"logLevel", LevelName(config.logLevel)},
                             {"allowSuppressLogLevel", config.allowSuppressLogLevel},
                             {"sendInBackground", config.sendInBackground},
                             {"eventBuffering", config.eventBufferingEnabled},
                             {"launchDeferredDeeplink", config.launchDeferredDeeplink},
                             {"receiverName", config.receiverName}});
  // Without a callback nothing is queued, so the log gets no attributionChanged record either.
  if (config.attributionChanged) {
    _scheduler.After(kAttributionDelay, [this] {
      const AttributionInfo organic{.network = "Organic", .campaign = "", .adgroup = "", .creative = ""};
      (void)_log.Write("attributionChanged", {{"network", organic.network}});
      _config->attributionChanged(organic);
    });
  }
}

void AttributionSdk::TrackEvent(const AttributionEvent& event) {
  if (!_config) {
    _host.Log(LogLevel::Warning, "attribution: event before start is dropped");
    return;
  }
  if (event.token.empty()) {
    _host.Log(LogLevel::Warning, "attribution: event without a token is dropped");
    return;
  }
  nlohmann::ordered_json fields = {{"token", event.token}};
  if (!event.callbackParameters.empty()) {
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    // A key added twice keeps its first position and its last value: a=1, b=2, a=3 is logged as
    // a=3, b=2.
    for (const auto& [key, value] : event.callbackParameters) params[key] = value;
    fields["callbackParams"] = std::move(params);
  }
  // Counts only when Write reports success, which includes a run without a data folder.
  if (_log.Write("trackEvent", std::move(fields))) ++_eventsSent;
}

void AttributionSdk::GetAdvertisingId(std::function<void(const std::string&)> callback) {
  // A delay of 0 means a later Tick, and the identifier is read then, not when it was asked for.
  _scheduler.After(0, [this, callback = std::move(callback)] {
    if (callback) callback(_advertisingId.Get());
  });
}

}  // namespace Sdk
