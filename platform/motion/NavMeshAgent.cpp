/*
 * Moves an agent in a straight line over the horizontal plane towards its destination, setting its
 * height from the ground below and turning it to face its motion. Enabling and disabling add it to
 * and remove it from the world's NavMeshAgents. SetDestination and ResetPath switch hasPath_ on
 * and off, and Advance, which does one time step, also clears it on arrival.
 */
#include "platform/motion/NavMeshAgent.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "platform/engine/ContentChecks.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/World.h"
#include "platform/motion/NavMeshAgents.h"
#include "platform/physics/PhysicsWorld.h"

namespace Engine {
namespace {
// Distances ignore height, so an agent on a slope or ledge can still arrive at a target above or
// below it.
Vector3 Flat(Vector3 v) { return {v.x, 0.0f, v.z}; }
}  // namespace

void NavMeshAgent::OnEnable() { World::Require().Get<NavMeshAgents>().Add(*this); }

void NavMeshAgent::OnDisable() {
  if (auto* system = World::Require().Find<NavMeshAgents>()) system->Remove(*this);
  velocity_ = Vector3(0.0f);
}

bool NavMeshAgent::SetDestination(Vector3 target) {
  // A refused target leaves the current path as it was.
  if (!std::isfinite(target.x) || !std::isfinite(target.y) || !std::isfinite(target.z)) return false;
  destination_ = target;
  hasPath_ = true;
  return true;
}

// Measured to the destination itself, not to the stopping distance around it. Zero can also mean
// that there is no path.
float NavMeshAgent::remainingDistance() const {
  return hasPath_ ? glm::length(Flat(destination_ - transform().position())) : 0.0f;
}

void NavMeshAgent::ResetPath() {
  hasPath_ = false;
  velocity_ = Vector3(0.0f);
}

void NavMeshAgent::Advance(float dt) {
  if (dt <= 0.0f) return;
  Transform& t = transform();
  Vector3 position = t.position();
  Vector3 desired(0.0f);
  if (hasPath_) {
    const Vector3 toGoal = Flat(destination_ - position);
    const float remaining = glm::length(toGoal);
    if (remaining <= std::max(stoppingDistance, 0.0f) + 1e-3f) {
      hasPath_ = false;
      velocity_ = Vector3(0.0f);  // arrived: braking brought it to rest here
    } else {
      // As fast as allowed, but slow enough to stop at the goal.
      const float brake = std::sqrt(2.0f * std::max(acceleration, 1e-3f) * (remaining - stoppingDistance));
      // The braking speed is sqrt(2 * acceleration * distance left): with acceleration 8 and 4
      // units to go it is 8, so a speed of 3.5 is the limit. The arrival test above keeps
      // remaining over zero for the division.
      desired = toGoal / remaining * std::min(speed, brake);
    }
  }
  velocity_ = MoveTowards(velocity_, desired, std::max(acceleration, 0.0f) * dt);
  if (hasPath_) {
    // Never past the stopping point in one frame.
    const Vector3 toGoal = Flat(destination_ - position);
    // With 0.25 units of room, a step of 0.6 is cut to 0.25 in the same direction; velocity_
    // itself is not changed.
    const float room = std::max(glm::length(toGoal) - stoppingDistance, 0.0f);
    Vector3 step = velocity_ * dt;
    if (glm::length(step) > room) step = glm::length(step) > 0.0f ? step / glm::length(step) * room : step;
    position += step;
  } else {
    position += velocity_ * dt;
  }

  // Feet on the ground: the nearest solid surface under the agent, not its own colliders.
  if (PhysicsWorld* physics = World::Require().Find<PhysicsWorld>()) {
    // From a step's height above, so it climbs small ledges; as far down as needed.
    constexpr float kStep = 0.5f;
    constexpr float kDepth = 1000.0f;
    // If the ray hits nothing, the agent keeps its height.
    if (auto hit = physics->Raycast(position + Vector3(0, kStep, 0), kDown, kDepth, false, &gameObject()))
      position.y = hit->point.y + baseOffset;
  }
  t.setPosition(position);

  const Vector3 heading = Flat(velocity_);
  // Nearly at rest there is no dependable direction to face, so the rotation stays.
  if (glm::length(heading) > 1e-3f) {
    t.setRotation(RotateTowards(t.rotation(), LookRotation(heading, kUp), angularSpeed * dt));
  }
}

STACKWAY_REGISTER_TYPE(NavMeshAgent, "Engine::NavMeshAgent") {
  type.Base<Behaviour>()
      .Field("speed", &NavMeshAgent::speed)
      .Field("angularSpeed", &NavMeshAgent::angularSpeed)
      .Field("acceleration", &NavMeshAgent::acceleration)
      .Field("stoppingDistance", &NavMeshAgent::stoppingDistance)
      .Field("baseOffset", &NavMeshAgent::baseOffset);
}

namespace {
// The constant exists so that the check is registered during static initialization. A speed of
// exactly 0 is accepted.
const bool kAgentsChecked = ContentChecks::Register([](const CheckedFile& file) {
  file.ForEach<NavMeshAgent>([&](NavMeshAgent& a, const std::string& path) {
    if (a.speed < 0) file.Fault(path, "Engine::NavMeshAgent", "speed", fmt::format("a speed below 0 ({})", a.speed));
  });
});
}  // namespace

}  // namespace Engine
