/*
 * Steps the registered agents by the frame's delta time, read once so that they all advance by the
 * same amount.
 */
#include "platform/motion/NavMeshAgents.h"

#include "platform/engine/Time.h"
#include "platform/motion/NavMeshAgent.h"

namespace Engine {

void NavMeshAgents::Run(SystemPhase) {
  const float dt = Time::deltaTime();
  agents_.ForEach([dt](NavMeshAgent& a) { a.Advance(dt); });
}

void NavMeshAgents::Add(NavMeshAgent& a) { agents_.Add(a); }

void NavMeshAgents::Remove(NavMeshAgent& a) { agents_.Remove(a); }

}  // namespace Engine
