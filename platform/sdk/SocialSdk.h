#pragma once

#include <functional>

#include "platform/sdk/EventLog.h"
#include "platform/sdk/Scheduler.h"

namespace Sdk {

/// Stand-in of the social SDK: initialised once at start, recorded in the
/// "social" event log.
class SocialSdk {
public:
  SocialSdk(Host& host, Scheduler& scheduler);

  /// Initialises the SDK. `onInitComplete` (optional) runs at the next frame;
  /// `onHideGame` (optional) would run when the SDK covers the game with its
  /// own screens, which the stand-in never does. A second call is ignored with a warning.
  void Init(std::function<void()> onInitComplete = nullptr, std::function<void(bool)> onHideGame = nullptr);
  bool initialized() const { return _initialized; }

private:
  Host& _host;
  Scheduler& _scheduler;
  EventLog _log;
  bool _initialized = false;
};

}  // namespace Sdk
