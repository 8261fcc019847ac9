/*
 * Drives a ParticleSimulation by hand in 1/60 s steps and compares counts, positions and
 * velocities with values worked out from the settings. The tests fill a ParticleSettings, call
 * Play, then pass the settings, time step, emitter position and rotation to each Step, so the
 * number of steps is the clock.
 */
#include "platform/anim/ParticleSimulation.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

constexpr float kDt = 1.0f / 60.0f;
const glm::quat kIdentity{1, 0, 0, 0};

TEST(ParticleSimulation, BurstThenRateThenDeath) {
  ParticleSettings s;
  s.looping = false;
  s.duration = 1.0f;
  s.burstCount = 20;
  s.rateOverTime = 30.0f;
  s.startLifetime = 0.5f;
  ParticleSimulation sim;
  sim.Play();
  sim.Step(s, kDt, {}, kIdentity);
  EXPECT_EQ(sim.Particles().size(), 20u);  // the burst, and the first half particle owed
  for (int i = 0; i < 59; ++i) sim.Step(s, kDt, {}, kIdentity);
  // The burst died at 0.5 s; the rate keeps about 0.5 s of particles alive.
  EXPECT_NEAR(static_cast<float>(sim.Particles().size()), 15.0f, 1.5f);
  EXPECT_TRUE(sim.IsPlaying());
  // 40 steps are 0.67 s, longer than the 0.5 s lifetime, so the last particle emitted dies too.
  for (int i = 0; i < 40; ++i) sim.Step(s, kDt, {}, kIdentity);
  EXPECT_TRUE(sim.Particles().empty());
  EXPECT_FALSE(sim.IsPlaying());
}

TEST(ParticleSimulation, MotionFollowsSpeedAndGravity) {
  ParticleSettings s;
  s.burstCount = 1;
  s.rateOverTime = 0.0f;
  s.coneAngle = 0.0f;
  s.shapeRadius = 0.0f;
  s.startSpeed = 4.0f;
  s.gravityModifier = 1.0f;
  s.startLifetime = 10.0f;
  ParticleSimulation sim;
  sim.Play();
  // Emitted facing +X (a quarter turn about Y) from (0, 10, 0).
  const glm::quat facingX = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
  // A step of zero length emits the burst without moving it, so the next 60 steps give one full
  // second of motion: speed 4 ends at x = 4.
  sim.Step(s, 0.0f, {0, 10, 0}, facingX);
  for (int i = 0; i < 60; ++i) sim.Step(s, kDt, {0, 10, 0}, facingX);
  ASSERT_EQ(sim.Particles().size(), 1u);
  const Particle& p = sim.Particles()[0];
  EXPECT_NEAR(p.position.x, 4.0f, 1e-3f);
  // Velocity changes before position, so the drop is 9.81 * (60 * 61 / 2) / 3600 = 4.99 against
  // the exact 4.905.
  EXPECT_NEAR(p.position.y, 10.0f - 0.5f * 9.81f, 0.1f);  // semi-implicit Euler is close
  EXPECT_NEAR(p.velocity.y, -9.81f, 1e-3f);
}

TEST(ParticleSimulation, StopEndsEmissionButNotTheLiving) {
  ParticleSettings s;
  s.burstCount = 5;
  s.rateOverTime = 100.0f;
  s.startLifetime = 1.0f;
  s.maxParticles = 50;
  ParticleSimulation sim;
  sim.Play();
  for (int i = 0; i < 60; ++i) sim.Step(s, kDt, {}, kIdentity);
  EXPECT_EQ(sim.Particles().size(), 50u);  // capped
  sim.Stop();
  EXPECT_FALSE(sim.IsPlaying());
  const auto alive = sim.Particles().size();
  sim.Step(s, kDt, {}, kIdentity);
  EXPECT_LE(sim.Particles().size(), alive);
  EXPECT_GT(sim.Particles().size(), 0u);
}

}  // namespace
}  // namespace Engine
