#pragma once
// The outside services of one run, as local stand-ins: one of each SDK, a
// shared advertising identifier, and the scheduler that runs their delayed
// work once per frame. The program reaches them through Services::Current();
// a test may install its own set with ScopedServices.

#include <memory>

#include "platform/sdk/AdMediationSdk.h"
#include "platform/sdk/AdvertisingId.h"
#include "platform/sdk/AnalyticsSdk.h"
#include "platform/sdk/AttributionSdk.h"
#include "platform/sdk/GameAnalyticsSdk.h"
#include "platform/sdk/Host.h"
#include "platform/sdk/Scheduler.h"
#include "platform/sdk/SocialSdk.h"

namespace Sdk {

class Services {
public:
  explicit Services(Host& host);
  Services(const Services&) = delete;
  Services& operator=(const Services&) = delete;

  /// The set in force: an installed one, else the one of the engine's
  /// current world (made on first use).
  static Services& Current();

  Host& host() { return _host; }
  Scheduler& scheduler() { return _scheduler; }
  AdvertisingId& advertisingId() { return _advertisingId; }
  AnalyticsSdk& analytics() { return _analytics; }
  GameAnalyticsSdk& gameAnalytics() { return _gameAnalytics; }
  AttributionSdk& attribution() { return _attribution; }
  AdMediationSdk& adMediation() { return _adMediation; }
  SocialSdk& social() { return _social; }

  /// Runs the delayed work that is due; called once per frame.
  void Tick() { _scheduler.Tick(); }

private:
  friend class ScopedServices;
  static Services*& Installed();

  Host& _host;
  Scheduler _scheduler;
  AdvertisingId _advertisingId;
  AnalyticsSdk _analytics;
  GameAnalyticsSdk _gameAnalytics;
  AttributionSdk _attribution;
  AdMediationSdk _adMediation;
  SocialSdk _social;
};

/// Makes `services` the set in force while this object lives.
class ScopedServices {
public:
  explicit ScopedServices(Services& services) : _previous(Services::Installed()) { Services::Installed() = &services; }
  ~ScopedServices() { Services::Installed() = _previous; }
  ScopedServices(const ScopedServices&) = delete;
  ScopedServices& operator=(const ScopedServices&) = delete;

private:
  Services* _previous;
};

}  // namespace Sdk
