// The live backends of the headless program under node (the web build's
// replay runner): node has no window, input device or sound device, so every
// run that asks for one is refused with the reason, as a desktop program
// without its live module would be.

#include <cstdlib>

#include "app/LiveModule.h"
#include "platform/engine/Log.h"

namespace App {

namespace {
constexpr const char* kNoLiveBackends =
    "this program runs under node, which has no window, input device or sound device; "
    "run it --headless without --screenshot, or play in a browser";
}  // namespace

const LiveBackends* LiveModule::Load(std::string* error) {
  if (error) *error = kNoLiveBackends;
  return nullptr;
}

std::optional<std::string> LiveModule::Check() { return std::string(kNoLiveBackends); }

const LiveBackends& LiveModule::Get() {
  Engine::Debug::LogError(std::string("the live backends are used without being loaded: ") + kNoLiveBackends);
  std::abort();
}

}  // namespace App
