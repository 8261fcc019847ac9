/*
 * Sends a NavMeshAgent across a flat box and checks where it stands, that disabling it holds it
 * still, and that it resumes and stops short of its goal. The steps build on one another in a
 * single world.
 */
#include <gtest/gtest.h>

#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/motion/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"

namespace Engine {
namespace {

TEST(NavMeshAgent, WalksOnTheGroundToItsDestinationAndStops) {
  World world;
  Object* ground = Object::Create("Ground");
  // The box is 1 high, so a centre at -0.5 puts its top at y = 0.
  ground->transform().setPosition({0, -0.5f, 0});
  ground->AddComponent<BoxCollider>()->size = {100, 1, 100};
  Object* walker = Object::Create("Walker");
  // Starts 3 above the ground, so ending at y = 0 shows the agent was set down on it.
  walker->transform().setPosition({0, 3, 0});
  auto* agent = walker->AddComponent<NavMeshAgent>();
  agent->stoppingDistance = 0.5f;
  world.Step();
  agent->SetDestination({10, 0, 10});
  world.StepSeconds(1);
  EXPECT_NEAR(walker->transform().position().y, 0.0f, 1e-3f);  // on the ground
  EXPECT_TRUE(agent->hasPath());

  agent->setEnabled(false);  // a disabled agent does not move
  const Vector3 held = walker->transform().position();
  world.StepSeconds(1);
  EXPECT_EQ(walker->transform().position(), held);

  agent->setEnabled(true);
  world.StepSeconds(8);
  EXPECT_FALSE(agent->hasPath());
  // Reads 0 once the path is done, even though the walker stands stoppingDistance away from the
  // goal.
  EXPECT_NEAR(agent->remainingDistance(), 0.0f, 1e-6f);
  const float left = Distance(walker->transform().position(), {10, 0, 10});
  EXPECT_NEAR(left, 0.5f, 0.05f);
  // Faces the way it walked.
  EXPECT_GT(glm::dot(walker->transform().forward(), glm::normalize(Vector3(1, 0, 1))), 0.99f);
}

}  // namespace
}  // namespace Engine
