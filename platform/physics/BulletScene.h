#pragma once

// BulletScene: the rigid-body world on Bullet, knowing nothing of scene objects.
//
// The engine's physics system mirrors colliders and rigid bodies into it and turns its
// contact events into notifications. Kept apart so that the contact rules can be tested,
// and benchmarked, without a scene, and so that no Bullet type leaks into any header.
//
// Model
//  - A body is a kinematic or dynamic rigid body. Its solid colliders form one compound
//    shape; its trigger colliders are separate volumes that move with it.
//  - A collider without a body is static (never moves unless re-posed) or, when `movable`
//    is set, a kinematic volume posed by its owner every tick (the character mover).
//  - Each collider carries the caller's `Key`. Keys order the events, so the caller hands
//    them out in creation order to keep every run the same.
//
// Contact rules (checked when two colliders' bounds first overlap)
//  - Trigger pairs: at least one trigger, and not both static.
//  - Collision pairs: both solid, at least one dynamic.
//  - Colliders of the same body never pair.
//
// Events, produced by Step in this order: trigger enters and leaves (sorted by key pair),
// then collision begins. One enter per overlap. A trigger pair that stops touching sends a
// leave; one whose collider was removed with `forgetPairs`, or whose kinds changed so that
// it no longer pairs, is dropped without one.
//
// Single-threaded; every call from the thread that owns the scene.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace Engine {

// A position and rotation in world space, or relative to a body for its colliders.
struct Pose {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

enum class ShapeKind { Box, Sphere, Capsule };

// A collision shape, already scaled to world units.
struct ShapeDesc {
  ShapeKind kind = ShapeKind::Box;
  glm::vec3 halfExtents{0.5f};  // box
  float radius = 0.5f;          // sphere, capsule
  float height = 2.0f;          // capsule, end to end (at least 2·radius)
  int axis = 1;                 // capsule: 0 = X, 1 = Y, 2 = Z
  friend bool operator==(const ShapeDesc&, const ShapeDesc&) = default;
};

struct BodySettings {
  bool kinematic = false;
  float mass = 1.0f;          // kilograms; dynamic bodies only, at least 1e-4
  bool useGravity = true;
  bool freezePosition[3] = {false, false, false};  // world X, Y, Z
  bool freezeRotation[3] = {false, false, false};  // about world X, Y, Z
  float drag = 0.0f;          // linear damping per second
  float angularDrag = 0.05f;  // angular damping per second
};

using ColliderKey = std::uint64_t;
using BodyHandle = std::uint32_t;      // 0 = none
using ColliderHandle = std::uint32_t;  // 0 = none
using JointHandle = std::uint32_t;     // 0 = none

struct ColliderDesc {
  ColliderKey key = 0;
  ShapeDesc shape;
  bool trigger = false;
  BodyHandle body = 0;   // the body it belongs to; 0 = stands alone
  bool movable = false;  // standing alone: re-posed every tick by its owner, not static
  Pose pose;             // world pose alone; relative to the body otherwise
};

enum class ContactKind { TriggerEnter, TriggerExit, CollisionEnter };

struct ContactEvent {
  ContactKind kind = ContactKind::TriggerEnter;
  ColliderKey a = 0, b = 0;              // a < b
  glm::vec3 point{0.0f};                 // a contact point (collisions)
  glm::vec3 normal{0.0f, 1.0f, 0.0f};    // from b towards a (collisions)
  glm::vec3 relativeVelocity{0.0f};      // velocity of a minus velocity of b at the point
  float impulse = 0.0f;                  // total normal impulse of the tick
};

struct RayHit {
  ColliderKey key = 0;
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
  float distance = 0.0f;
};

// What a character move touched, in the sense of where on the capsule.
struct MoveResult {
  glm::vec3 position{0.0f};  // the new pose position of the mover
  bool below = false;        // touched something under it (grounded)
  bool sides = false;
  bool above = false;
};

// What every joint is made of: the two bodies and the pivot.
struct JointEnds {
  BodyHandle body = 0;        // the jointed body
  BodyHandle connected = 0;   // 0 = fixed to the world
  glm::vec3 anchor{0.0f};     // pivot, relative to `body`
};

struct HingeDesc {
  JointEnds ends;
  glm::vec3 axis{1.0f, 0.0f, 0.0f};  // hinge axis, relative to `body`
  bool useLimits = false;
  float minAngle = 0.0f;      // degrees
  float maxAngle = 0.0f;      // degrees
};

struct ConeTwistDesc {
  JointEnds ends;
  glm::vec3 twistAxis{1.0f, 0.0f, 0.0f};  // relative to `body`
  glm::vec3 swingAxis{0.0f, 1.0f, 0.0f};  // relative to `body`
  float twistLimit = 20.0f;   // degrees either way
  float swing1Limit = 40.0f;  // degrees about the swing axis
  float swing2Limit = 40.0f;  // degrees about the third axis
};

class BulletScene {
 public:
  explicit BulletScene(glm::vec3 gravity = {0.0f, -9.81f, 0.0f});
  ~BulletScene();
  BulletScene(const BulletScene&) = delete;
  BulletScene& operator=(const BulletScene&) = delete;

  // Bodies. A body starts at `pose` at rest.
  BodyHandle AddBody(const BodySettings& settings, const Pose& pose);
  // Removes the body, its colliders (forgetting their pairs) and its joints.
  void RemoveBody(BodyHandle body);
  void SetBodySettings(BodyHandle body, const BodySettings& settings);
  // Where a kinematic body is at the next step; for a dynamic one, a teleport.
  // `stillOnParent`: the caller knows the body sits where it sat, at the last step, on the
  // body it was set under by SetBodyParent (nothing between the two moved), so the triggers
  // riding together need not work out its place in their group again.
  void SetBodyPose(BodyHandle body, const Pose& pose, bool stillOnParent = false);
  Pose BodyPose(BodyHandle body) const;
  glm::vec3 Velocity(BodyHandle body) const;
  glm::vec3 AngularVelocity(BodyHandle body) const;  // radians per second
  void SetVelocity(BodyHandle body, const glm::vec3& v);
  void SetAngularVelocity(BodyHandle body, const glm::vec3& w);
  // Adds to the velocity of a dynamic body (an impulse: kg·units/s).
  void ApplyImpulse(BodyHandle body, const glm::vec3& impulse);
  // Whether the body sleeps (dynamic bodies at rest).
  bool IsSleeping(BodyHandle body) const;
  // The nearest body above this one in the object hierarchy (0: none). Kinematic bodies
  // under a kinematic body travel with it: the triggers of all of them are judged as one
  // group, whose pairs among themselves are looked at only when one of them moves within it.
  void SetBodyParent(BodyHandle body, BodyHandle parent);

  // Colliders.
  ColliderHandle AddCollider(const ColliderDesc& desc);
  void RemoveCollider(ColliderHandle collider, bool forgetPairs);
  // World pose when standing alone; relative to the body otherwise.
  void SetColliderPose(ColliderHandle collider, const Pose& pose);

  // Joints; removed with either of their bodies.
  JointHandle AddHinge(const HingeDesc& desc);
  JointHandle AddConeTwist(const ConeTwistDesc& desc);
  void RemoveJoint(JointHandle joint);

  // One fixed tick of `dt` seconds, then the contact events of that tick.
  void Step(float dt);
  std::span<const ContactEvent> Events() const;

  // The nearest solid collider along the ray (triggers too when asked), passing over
  // colliders for which `skip` answers true.
  std::optional<RayHit> Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                float maxDistance, bool includeTriggers = false,
                                const std::function<bool(ColliderKey)>& skip = {}) const;

  // Moves a movable capsule collider (standing alone) by `displacement`, sliding along solid
  // colliders and keeping `skin` units clear of them. `pose` is its current pose.
  MoveResult MoveCharacter(ColliderHandle collider, const Pose& pose,
                           const glm::vec3& displacement, float skin);

  struct Impl;  // opaque: Bullet stays inside the .cpp

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace Engine
