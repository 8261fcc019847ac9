/*
 * Play and Stop only set flags; the work happens in Step. It ages, moves and removes the living
 * particles, then emits the pending burst and whatever the rate owes, splitting the time step
 * wherever a cycle ends. Each new particle takes three random draws in a fixed order, so changing
 * their number or order changes what a seed produces.
 */
#include "platform/anim/ParticleSimulation.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine {
namespace {
constexpr float kGravity = 9.81f;
}

void ParticleSimulation::Play() {
  playing_ = true;
  finishing_ = false;
  burstPending_ = true;
  cycleTime_ = 0.0f;
  emitCarry_ = 0.0f;
}

void ParticleSimulation::Stop() {
  playing_ = false;
  finishing_ = false;
  burstPending_ = false;
}

void ParticleSimulation::Emit(const ParticleSettings& settings, int count,
                              const glm::vec3& origin, const glm::quat& orientation) {
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  const float cone = glm::radians(std::clamp(settings.coneAngle, 0.0f, 90.0f));
  for (int i = 0; i < count; ++i) {
    // The rest of the count is dropped, not owed: the caller has already taken it off emitCarry_.
    if (static_cast<int>(particles_.size()) >= settings.maxParticles) return;
    // A uniform direction within the cone, and a start point within the disc at its base.
    const float azimuth = 2.0f * std::numbers::pi_v<float> * unit(random_);
    // Drawing the cosine evenly, not the angle, spreads directions evenly over the cap; an even
    // angle would crowd them around the axis.
    const float cosTheta = 1.0f - unit(random_) * (1.0f - std::cos(cone));
    const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
    const glm::vec3 dir{sinTheta * std::cos(azimuth), sinTheta * std::sin(azimuth), cosTheta};
    // The square root evens out the disc: a draw of 0.25 gives half the radius, which encloses a
    // quarter of the area.
    const float r = settings.shapeRadius * std::sqrt(unit(random_));
    const glm::vec3 offset{r * std::cos(azimuth), r * std::sin(azimuth), 0.0f};
    Particle p;
    p.position = origin + orientation * offset;
    p.velocity = orientation * dir * settings.startSpeed;
    p.color = settings.startColor;
    p.size = settings.startSize;
    p.lifetime = std::max(settings.startLifetime, 1e-4f);
    particles_.push_back(p);
  }
}

void ParticleSimulation::Step(const ParticleSettings& settings, float dt,
                              const glm::vec3& origin, const glm::quat& orientation) {
  if (dt < 0.0f) dt = 0.0f;
  // Age and move the living first, so particles born this step start where they are born.
  const glm::vec3 gravity{0.0f, -kGravity * settings.gravityModifier, 0.0f};
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
  }
  // Removing the dead before emitting frees their places under maxParticles.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

  if (!playing_) return;
  if (burstPending_) {
    Emit(settings, settings.burstCount, origin, orientation);
    burstPending_ = false;
  }
  // The minimum keeps a looping emitter with zero duration from cutting endless empty slices
  // below.
  const float duration = std::max(settings.duration, 1e-3f);
  float remaining = dt;
  while (remaining > 0.0f && playing_) {
    const float slice = std::min(remaining, duration - cycleTime_);
    // At 10 per second and steps of 0.016 s, each step owes 0.16; the seventh reaches 1.12, emits
    // one particle and carries 0.12.
    emitCarry_ += settings.rateOverTime * slice;
    const int count = static_cast<int>(emitCarry_);
    emitCarry_ -= static_cast<float>(count);
    Emit(settings, count, origin, orientation);
    cycleTime_ += slice;
    remaining -= slice;
    // A looping cycle of 0.5 s stepped by 1.2 s runs slices of 0.5, 0.5 and 0.2, with a burst at
    // each of the two restarts.
    if (cycleTime_ >= duration) {
      if (settings.looping) {
        cycleTime_ = 0.0f;
        Emit(settings, settings.burstCount, origin, orientation);
      } else {
        playing_ = false;
        finishing_ = true;
      }
    }
  }
}

}  // namespace Engine
