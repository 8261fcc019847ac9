#pragma once

#include <cstdint>
#include <random>
#include <span>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/anim/Particle.h"

namespace Engine {

// The settings of one emitter, in the units the level data uses.
struct ParticleSettings {
  float duration = 5.0f;        // seconds of one emission cycle
  bool looping = true;          // start another cycle when one ends
  float startLifetime = 5.0f;   // seconds
  float startSpeed = 5.0f;      // units per second, along the emission direction
  float startSize = 1.0f;       // units
  glm::vec4 startColor{1.0f};   // RGBA
  float gravityModifier = 0.0f; // multiple of the world's gravity (9.81 units/s² down)
  float rateOverTime = 10.0f;   // particles per second while a cycle runs
  int burstCount = 0;           // particles emitted at once when a cycle starts
  int maxParticles = 1000;      // emission stops while this many are alive
  float coneAngle = 25.0f;      // degrees; directions spread within this cone around +Z
  float shapeRadius = 1.0f;     // units; particles start within this disc around the origin
};

// The particles of one emitter, simulated without any display: the component feeds it the
// emitter's pose and the frame time, the renderer reads `Particles()`.
//
// Deterministic for a given seed, so tests and replays see the same particles.
class ParticleSimulation {
 public:
  explicit ParticleSimulation(std::uint32_t seed = 1) : random_(seed) {}

  // Starts a new cycle (the burst goes out on the next Step). Keeps living particles.
  void Play();
  // Ends emission; living particles go on until their lifetime ends.
  void Stop();
  // Removes every living particle.
  void Clear() { particles_.clear(); }

  // True from Play until Stop, or until a cycle that does not loop has ended and its last
  // particle has died.
  bool IsPlaying() const { return playing_ || (finishing_ && !particles_.empty()); }
  bool IsEmitting() const { return playing_; }

  // Advances by dt seconds. New particles start at `origin` facing `orientation`'s +Z.
  void Step(const ParticleSettings& settings, float dt, const glm::vec3& origin,
            const glm::quat& orientation);

  std::span<const Particle> Particles() const { return particles_; }

 private:
  void Emit(const ParticleSettings& settings, int count, const glm::vec3& origin,
            const glm::quat& orientation);

  std::mt19937 random_;
  std::vector<Particle> particles_;
  bool playing_ = false;
  bool finishing_ = false;      // a cycle ended by itself; its particles still live
  bool burstPending_ = false;
  float cycleTime_ = 0.0f;      // seconds into the current cycle
  float emitCarry_ = 0.0f;      // fractional particles owed by the rate
};

}  // namespace Engine
