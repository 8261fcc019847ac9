#include "platform/motion/NavMeshAgents.h"

#include <algorithm>

#include "platform/engine/Time.h"
#include "platform/motion/NavMeshAgent.h"

namespace Engine {

void NavMeshAgents::Run(SystemPhase) {
  const float dt = Time::deltaTime();
  const std::size_t n = agents_.size();
  for (std::size_t i = 0; i < n && i < agents_.size(); ++i) {
    if (NavMeshAgent* a = agents_[i].get()) a->Advance(dt);
  }
  std::erase_if(agents_, [](const Ref<NavMeshAgent>& a) { return !a; });
}

void NavMeshAgents::Add(NavMeshAgent& a) {
  if (std::none_of(agents_.begin(), agents_.end(), [&](const auto& r) { return r.get() == &a; }))
    agents_.emplace_back(&a);
}

void NavMeshAgents::Remove(NavMeshAgent& a) {
  for (auto& r : agents_)
    if (r.get() == &a) r = nullptr;
}

}  // namespace Engine
