/*
 * Static accessors that forward to the current world. Values that can change during a run live in
 * that world's ApplicationState, while paths and the read-only flag come straight from its
 * configuration. Apart from the version, the product name and isPlaying, these calls go through
 * World::Require.
 */
#include "platform/engine/Application.h"

#include "platform/engine/ApplicationState.h"
#include "platform/engine/World.h"

#ifndef STACKWAY_VERSION
#define STACKWAY_VERSION "0.0.0"
#endif

namespace Engine {

// Only the starting value comes from the configuration; setInternetReachability later changes this
// member, not the configuration.
ApplicationState::ApplicationState(World& world) : reachability(world.config().reachability) {}

namespace {
ApplicationState& State() { return World::Require().Get<ApplicationState>(); }
}  // namespace

const std::string& Application::version() {
  // Static because the caller receives a reference that must outlive the call.
  static const std::string v = STACKWAY_VERSION;
  return v;
}

const std::string& Application::productName() {
  static const std::string name = "Stackway";
  return name;
}

NetworkReachability Application::internetReachability() { return State().reachability; }
void Application::setInternetReachability(NetworkReachability r) { State().reachability = r; }
int Application::targetFrameRate() { return State().targetFrameRate; }
void Application::setTargetFrameRate(int fps) { State().targetFrameRate = fps; }
std::string Application::persistentDataPath() { return World::Require().config().dataDir.string(); }
bool Application::playerDataReadOnly() { return World::Require().config().playerDataReadOnly; }
std::string Application::contentPath() { return World::Require().config().contentDir.string(); }
bool Application::isPlaying() {
  // Uses Current with a null check, so asking without a world answers false.
  World* w = World::Current();
  return w && !w->isShutDown();
}
void Application::Quit() { World::Require().RequestQuit(); }
void Application::ReportOutcome(RunOutcome outcome) {
  // The first panel shown decides the run.
  if (State().outcome == RunOutcome::Running) State().outcome = outcome;
}
RunOutcome Application::outcome() { return State().outcome; }
// The latest report wins, unlike ReportOutcome, which keeps the first.
void Application::ReportLevelUnbuilt(bool unbuilt) { State().levelUnbuilt = unbuilt; }
bool Application::levelUnbuilt() { return State().levelUnbuilt; }

}  // namespace Engine
