/*
 * Runs the pool against real engine objects: spawning takes the most recently returned live
 * instance, or clones the template when none is left.
 */
#include "framework/core/ObjectPool.h"

#include <gtest/gtest.h>

#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "platform/engine/World.h"

namespace {

using Kestrane::ObjectPool;

class ObjectPoolTest : public testing::Test {
 protected:
  Engine::World world;
  Engine::Object* tmpl = Engine::Object::Create("Coin");
  // Members initialise in declaration order: the world must exist before the template is created,
  // and the template before the pool takes it.
  ObjectPool<Engine::Object> pool{tmpl, 4};
};

TEST_F(ObjectPoolTest, ClonesWhileNothingIsReturnedThenHandsOutTheLastReturned) {
  Engine::Object* a = pool.Spawn();
  Engine::Object* b = pool.Spawn();
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b);
  EXPECT_NE(a, tmpl);
  pool.Despawn(a);
  pool.Despawn(b);
  EXPECT_EQ(pool.Spawn(), b);  // last in, first out
  EXPECT_EQ(pool.Spawn(), a);
  Engine::Object* c = pool.Spawn();
  EXPECT_NE(c, a);
  EXPECT_NE(c, b);
}

TEST_F(ObjectPoolTest, NeverHandsOutADestroyedInstance) {
  Engine::Object* a = pool.Spawn();
  Engine::Object* b = pool.Spawn();
  pool.Despawn(a);
  pool.Despawn(b);
  pool.Despawn(nullptr);  // ignored
  Engine::Destroy(b);
  world.Step();
  // b was returned last and would come first, but it is destroyed, so the pool goes on to a.
  EXPECT_EQ(pool.Spawn(), a);
}

TEST_F(ObjectPoolTest, ADestroyedTemplateGivesNoneWithAnError) {
  Engine::Destroy(tmpl);
  world.Step();
  Engine::LogCapture log;
  EXPECT_EQ(pool.Spawn(), nullptr);
  EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u);
}

}  // namespace
