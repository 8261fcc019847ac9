#pragma once
// What Application reports and keeps for one world.

#include "platform/engine/Application.h"

namespace Engine {

class World;

struct ApplicationState {
  explicit ApplicationState(World& world);
  NetworkReachability reachability;
  int targetFrameRate = -1;
  RunOutcome outcome = RunOutcome::Running;
  bool levelUnbuilt = false;
};

}  // namespace Engine
