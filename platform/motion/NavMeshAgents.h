#pragma once

#include "platform/engine/LiveList.h"
#include "platform/engine/System.h"

namespace Engine {

class NavMeshAgent;

// Moves every live navigation agent once a frame, after the per-frame rules.
class NavMeshAgents : public System {
 public:
  PhaseMask phases() const override { return PhaseBit(SystemPhase::AfterUpdate); }
  int order() const override { return -90; }
  void Run(SystemPhase phase) override;

  void Add(NavMeshAgent& a);
  void Remove(NavMeshAgent& a);

 private:
  LiveList<NavMeshAgent> agents_;
};

}  // namespace Engine
