/*
 * Runs a one-time start-up: the first Init is logged and its callback queued on the scheduler,
 * while later calls just log a warning.
 */
#include "platform/sdk/SocialSdk.h"

namespace Sdk {

SocialSdk::SocialSdk(Host& host, Scheduler& scheduler) : _host(host), _scheduler(scheduler), _log(host, "social") {}

void SocialSdk::Init(std::function<void()> onInitComplete, std::function<void(bool)> onHideGame) {
  (void)onHideGame;
  if (_initialized) {
    _host.Log(LogLevel::Warning, "social: already initialised; the second call is ignored");
    return;
  }
  _initialized = true;
  (void)_log.Write("init", {{"onInitComplete", static_cast<bool>(onInitComplete)}});
  // This must follow the log entry, which tests the callback before it is moved away.
  if (onInitComplete) _scheduler.After(0, std::move(onInitComplete));
}

}  // namespace Sdk
