#pragma once

#include <cstdint>
#include <span>

#include "platform/anim/ParticleSimulation.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"

namespace Engine {

// A particle emitter: bursts and a steady rate of particles that fly out of a cone
// along the object's +Z, fall with gravity and die after their lifetime. Simulated in
// world space once a frame after the per-frame rules, with or without a display; the
// renderer draws `particles()`.
class ParticleSystem : public Behaviour {
 public:
  float duration = 5.0f;         // seconds of one emission cycle
  bool looping = true;
  bool playOnAwake = true;       // plays whenever it becomes live
  float startLifetime = 5.0f;    // seconds
  float startSpeed = 5.0f;       // units per second
  float startSize = 1.0f;        // units
  Color startColor = Color::White();
  float gravityModifier = 0.0f;  // multiple of 9.81 units/s² downwards
  float rateOverTime = 10.0f;    // particles per second
  int burstCount = 0;            // particles at the start of each cycle
  int maxParticles = 1000;
  float coneAngle = 25.0f;       // degrees
  float shapeRadius = 1.0f;      // units
  int randomSeed = 0;            // 0: a seed of the world's own sequence

  // Starts a cycle (and those of the particle systems below, when asked).
  void Play(bool withChildren = true);
  // Ends emission; living particles fly on until they die.
  void Stop(bool withChildren = true);
  // Removes every living particle.
  void Clear(bool withChildren = true);
  bool isPlaying() const { return simulation_.IsPlaying(); }
  bool isEmitting() const { return simulation_.IsEmitting(); }
  int particleCount() const { return static_cast<int>(simulation_.Particles().size()); }
  std::span<const Particle> particles() const { return simulation_.Particles(); }

  // One frame of simulation; the particle system runner calls it.
  void Advance(float dt);
  // Nothing to move and nothing to emit until played again: the runner leaves it out
  // until then, as effects stay on their objects long after they are spent.
  bool spent() const { return !simulation_.IsEmitting() && simulation_.Particles().empty(); }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  ParticleSettings Settings() const;

  ParticleSimulation simulation_;
  bool seeded_ = false;
};

}  // namespace Engine
