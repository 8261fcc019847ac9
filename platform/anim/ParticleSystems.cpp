#include "platform/anim/ParticleSystems.h"

#include <algorithm>

#include "platform/anim/ParticleSystem.h"
#include "platform/engine/Time.h"

namespace Engine {

void ParticleSystems::Run(SystemPhase) {
  const float dt = Time::deltaTime();
  const std::size_t n = systems_.size();
  for (std::size_t i = 0; i < n && i < systems_.size(); ++i) {
    if (ParticleSystem* p = systems_[i].get()) p->Advance(dt);
  }
  std::erase_if(systems_, [](const Ref<ParticleSystem>& p) { return !p; });
}

void ParticleSystems::Add(ParticleSystem& p) {
  if (std::none_of(systems_.begin(), systems_.end(), [&](const auto& r) { return r.get() == &p; }))
    systems_.emplace_back(&p);
}

void ParticleSystems::Remove(ParticleSystem& p) {
  for (auto& r : systems_)
    if (r.get() == &p) r = nullptr;
}

}  // namespace Engine
