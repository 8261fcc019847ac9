// A remembered component lookup must answer what GetComponent answers now, after
// components come and go on the object asked, elsewhere, and when another object is asked.

#include <gtest/gtest.h>

#include "game/FoundComponent.h"
#include "platform/anim/Animator.h"
#include "platform/engine/Object.h"
#include "platform/engine/World.h"

namespace {

TEST(FoundComponent, AnswersWhatGetComponentAnswersNow) {
  Engine::World world;
  Engine::Object* figure = Engine::Object::Create("Figure");
  Engine::Object* other = Engine::Object::Create("Other");
  FoundComponent<Engine::Animator> found;
  EXPECT_EQ(found.On(*figure), nullptr);

  auto* first = figure->AddComponent<Engine::Animator>();
  EXPECT_EQ(found.On(*figure), first);
  auto* second = figure->AddComponent<Engine::Animator>();
  EXPECT_EQ(found.On(*figure), first);  // the first of its type still

  auto* elsewhere = other->AddComponent<Engine::Animator>();
  EXPECT_EQ(found.On(*other), elsewhere);
  EXPECT_EQ(found.On(*figure), first);

  Engine::Destroy(first);
  world.Step();
  EXPECT_EQ(found.On(*figure), second);
  Engine::Destroy(second);
  world.Step();
  EXPECT_EQ(found.On(*figure), nullptr);

  // An object gone, and a new one (perhaps where it was) asked.
  Engine::Destroy(figure);
  world.Step();
  Engine::Object* next = Engine::Object::Create("Next");
  EXPECT_EQ(found.On(*next), nullptr);
  auto* own = next->AddComponent<Engine::Animator>();
  EXPECT_EQ(found.On(*next), own);
}

}  // namespace
