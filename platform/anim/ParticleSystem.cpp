/*
 * Connects a ParticleSimulation to an object: enabling seeds it and adds the component to the
 * world's ParticleSystems, and disabling empties it and takes the component out. Advance passes
 * the current fields and pose to the simulation. Play, Stop and Clear share one helper that
 * applies them to this system alone or to those found below it too.
 */
#include "platform/anim/ParticleSystem.h"

#include "platform/anim/ParticleSystems.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/World.h"

namespace Engine {

// Built anew for each Advance, so a field changed during play counts from the next step. A new
// emitter setting has to be copied here to have any effect on the simulation.
ParticleSettings ParticleSystem::Settings() const {
  ParticleSettings s;
  s.duration = duration;
  s.looping = looping;
  s.startLifetime = startLifetime;
  s.startSpeed = startSpeed;
  s.startSize = startSize;
  s.startColor = {startColor.r, startColor.g, startColor.b, startColor.a};
  s.gravityModifier = gravityModifier;
  s.rateOverTime = rateOverTime;
  s.burstCount = burstCount;
  s.maxParticles = maxParticles;
  s.coneAngle = coneAngle;
  s.shapeRadius = shapeRadius;
  return s;
}

void ParticleSystem::OnEnable() {
  ParticleSystems& runner = World::Require().Get<ParticleSystems>();
  // Seeding happens once, so enabling again continues the random sequence and does not repeat it.
  // It must come before Play, because assigning a new simulation discards the old one's state.
  if (!seeded_) {
    simulation_ = ParticleSimulation(randomSeed != 0 ? static_cast<std::uint32_t>(randomSeed) : runner.NextSeed());
    seeded_ = true;
  }
  runner.Add(*this);
  if (playOnAwake) simulation_.Play();
}

void ParticleSystem::OnDisable() {
  // An effect switched off is gone, not frozen.
  simulation_.Stop();
  simulation_.Clear();
  if (auto* runner = World::Require().Find<ParticleSystems>()) runner->Remove(*this);
}

void ParticleSystem::Advance(float dt) {
  const Transform& t = transform();
  // Scale is not passed on, so it changes neither the cone nor the disc that particles start from.
  simulation_.Step(Settings(), dt, t.position(), t.rotation());
}

namespace {
// The helper only walks the systems; the lambdas, written inside member functions, are what may
// touch the private simulation_.
template <class Fn>
void ForSelfAndChildren(ParticleSystem& self, bool withChildren, Fn fn) {
  if (!withChildren) {
    fn(self);
    return;
  }
  for (ParticleSystem* p : self.GetComponentsInChildren<ParticleSystem>()) fn(*p);
}
}  // namespace

void ParticleSystem::Play(bool withChildren) {
  ForSelfAndChildren(*this, withChildren, [](ParticleSystem& p) {
    // An effect whose object is inactive does not start.
    if (!p.isActiveAndEnabled()) return;
    p.simulation_.Play();
    // OnEnable adds the system as well, so Add has to accept one that is already listed.
    World::Require().Get<ParticleSystems>().Add(p);
  });
}

// Living particles finish their lifetimes, yet IsPlaying turns false at once.
void ParticleSystem::Stop(bool withChildren) {
  ForSelfAndChildren(*this, withChildren, [](ParticleSystem& p) { p.simulation_.Stop(); });
}

// Emission is not stopped: a playing system produces new particles on later steps.
void ParticleSystem::Clear(bool withChildren) {
  ForSelfAndChildren(*this, withChildren, [](ParticleSystem& p) { p.simulation_.Clear(); });
}

STACKWAY_REGISTER_TYPE(ParticleSystem, "Engine::ParticleSystem") {
  type.Base<Behaviour>()
      .Field("duration", &ParticleSystem::duration)
      .Field("looping", &ParticleSystem::looping)
      .Field("playOnAwake", &ParticleSystem::playOnAwake)
      .Field("startLifetime", &ParticleSystem::startLifetime)
      .Field("startSpeed", &ParticleSystem::startSpeed)
      .Field("startSize", &ParticleSystem::startSize)
      .Field("startColor", &ParticleSystem::startColor)
      .Field("gravityModifier", &ParticleSystem::gravityModifier)
      .Field("rateOverTime", &ParticleSystem::rateOverTime)
      .Field("burstCount", &ParticleSystem::burstCount)
      .Field("maxParticles", &ParticleSystem::maxParticles)
      .Field("coneAngle", &ParticleSystem::coneAngle)
      .Field("shapeRadius", &ParticleSystem::shapeRadius)
      .Field("randomSeed", &ParticleSystem::randomSeed);
}

}  // namespace Engine
