/*
 * Runs ParticleSystem components inside a World and checks when they start, fall, end and clear.
 * Settings are plain fields on the component; Play starts emission, but the particles come from
 * stepping the world, so counts are read after a step or straight after a deactivation.
 */
#include <gtest/gtest.h>

#include "platform/anim/ParticleSystem.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"

namespace Engine {
namespace {

TEST(ParticleSystem, CopyPlaysAtItsPlaceAndEndsWhenItsParticlesDie) {
  World world;
  Object* effect = Object::Create("Coins");
  effect->SetActive(false);  // a template, as level data keeps it
  auto* ps = effect->AddComponent<ParticleSystem>();
  ps->playOnAwake = false;
  ps->looping = false;
  ps->duration = 0.5f;
  ps->burstCount = 12;
  ps->rateOverTime = 0.0f;
  ps->startLifetime = 1.0f;
  ps->gravityModifier = 1.0f;
  ps->shapeRadius = 0.0f;

  effect->SetActive(true);
  effect->transform().setPosition({0, 5, 0});
  world.Step();
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_EQ(ps->particleCount(), 0);
  ps->Play();
  world.Step();
  EXPECT_TRUE(ps->isPlaying());
  ASSERT_EQ(ps->particleCount(), 12);
  EXPECT_NEAR(ps->particles()[0].position.y, 5.0f, 0.2f);
  world.StepSeconds(0.5);
  EXPECT_LT(ps->particles()[0].velocity.y, ps->startSpeed);  // falling
  // With the 0.5 s before it this passes the 1 s lifetime, so the whole burst is dead and, with
  // looping off, the system has ended.
  world.StepSeconds(0.6);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isPlaying());
  // Spent, it plays again from where it stands now.
  effect->transform().setPosition({3, 1, 0});
  world.StepSeconds(0.5);
  ps->Play();
  world.Step();
  ASSERT_EQ(ps->particleCount(), 12);
  EXPECT_NEAR(ps->particles()[0].position.x, 3.0f, 0.2f);
}

TEST(ParticleSystem, PlayReachesChildrenAndDeactivationClears) {
  World world;
  Object* root = Object::Create("Burst");
  auto* a = root->AddComponent<ParticleSystem>();
  Object* child = Object::Create("Sparks", &root->transform());
  auto* b = child->AddComponent<ParticleSystem>();
  // Off for both before the first step, so the child can only have started through its parent's
  // Play.
  a->playOnAwake = b->playOnAwake = false;
  world.Step();
  a->Play();
  world.StepSeconds(0.5);
  EXPECT_TRUE(b->isPlaying());
  EXPECT_GT(b->particleCount(), 0);
  root->SetActive(false);
  EXPECT_EQ(a->particleCount(), 0);
  EXPECT_FALSE(b->isPlaying());
}

}  // namespace
}  // namespace Engine
