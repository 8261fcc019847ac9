/*
 * Each frame, moves the listed particle systems on by the frame's delta time and drops any with
 * nothing left to move or emit.
 */
#include "platform/anim/ParticleSystems.h"

#include "platform/anim/ParticleSystem.h"
#include "platform/engine/Time.h"

namespace Engine {

void ParticleSystems::Run(SystemPhase) {
  const float dt = Time::deltaTime();
  systems_.ForEach([&](ParticleSystem& p) {
    if (p.spent()) systems_.Remove(p);  // back when played again
    else p.Advance(dt);
  });
}

void ParticleSystems::Add(ParticleSystem& p) { systems_.Add(p); }

void ParticleSystems::Remove(ParticleSystem& p) { systems_.Remove(p); }

}  // namespace Engine
