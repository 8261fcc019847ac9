#pragma once

#include <string>

#include "platform/sdk/Host.h"

namespace Sdk {

/// The device's advertising identifier, as both the attribution and the
/// ad-mediation stand-ins report it: a random identifier made once per data
/// folder and kept in its file "advertising_id", so it stays the same from
/// run to run as it does on a phone (without a data folder it lasts one
/// run). With ad tracking limited it is empty,
/// as on a device where the player opted out.
class AdvertisingId {
public:
  explicit AdvertisingId(Host& host) : _host(host) {}

  /// The identifier, made and stored on first use; empty when tracking is limited
  /// (or, with one error line, when it can be neither read nor stored).
  const std::string& Get();

  /// Limits ad tracking: from now on the identifier is empty.
  void SetLimitAdTracking(bool limited) { _limited = limited; }

private:
  Host& _host;
  std::string _id;
  bool _loaded = false;
  bool _limited = false;
};

}  // namespace Sdk
