// The browser program's live backends are linked in (app/live/StackwayLive_web.cpp):
// there is no module to load, so they are always there.

#include "app/LiveModule.h"

extern "C" const App::LiveBackends* stackway_live_backends();

namespace App {

const LiveBackends* LiveModule::Load(std::string*) { return stackway_live_backends(); }

std::optional<std::string> LiveModule::Check() { return std::nullopt; }

const LiveBackends& LiveModule::Get() { return *stackway_live_backends(); }

}  // namespace App
