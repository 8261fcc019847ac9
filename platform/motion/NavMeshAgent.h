#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"

namespace Engine {

// Walks its object over the ground to a destination: a steering agent that heads
// straight for the goal across open ground, speeding up and braking within its
// acceleration, turning towards where it goes, and keeping its feet on the solid
// collider below it (when the physics is in use). It does not walk around obstacles.
//
// A disabled agent does not move and keeps its destination.
class NavMeshAgent : public Behaviour {
 public:
  float speed = 3.5f;            // top speed, units per second
  float angularSpeed = 120.0f;   // turning, degrees per second
  float acceleration = 8.0f;     // units per second²
  float stoppingDistance = 0.0f; // stops this far from the destination, units
  float baseOffset = 0.0f;       // height of the object's origin above the ground, units

  // Sets where to walk; answers false (and keeps the old goal) for a point that is not
  // a number.
  bool SetDestination(Vector3 target);
  Vector3 destination() const { return destination_; }
  // Walking towards a destination (until it stops within the stopping distance).
  bool hasPath() const { return hasPath_; }
  // Ground distance left to the destination, units (0 without one).
  float remainingDistance() const;
  Vector3 velocity() const { return velocity_; }
  // Forgets the destination and stops.
  void ResetPath();

  // One frame of walking; the agent system calls it.
  void Advance(float dt);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  Vector3 destination_{0.0f};
  Vector3 velocity_{0.0f};
  bool hasPath_ = false;
};

}  // namespace Engine
