/*
 * Builds the set of services and holds the pointer to an installed one.
 */
#include "platform/sdk/Services.h"

namespace Sdk {

// The scheduler and advertising identifier are declared before the SDKs that receive them.
Services::Services(Host& host)
    : _host(host),
      _scheduler(host),
      _advertisingId(host),
      _analytics(host, _scheduler),
      _gameAnalytics(host, _scheduler),
      _attribution(host, _scheduler, _advertisingId),
      _adMediation(host, _scheduler, _advertisingId),
      _social(host, _scheduler) {}

Services*& Services::Installed() {
  static Services* installed = nullptr;
  return installed;
}

}  // namespace Sdk
