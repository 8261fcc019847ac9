#pragma once

// PhysicsWorld: the fixed-tick system that mirrors colliders, rigid bodies and joints
// into the Bullet scene and reports contacts to behaviours.
//
// Each 0.02 s tick, after the behaviours' FixedUpdate:
//   1. bodies, colliders and joints are brought up to date with their components and
//      transforms (kinematic bodies and static colliders go where their transforms are;
//      a dynamic body whose transform was moved by code is put there). A collider is
//      looked at only when a field of it was written (the field tells), its object or
//      one above it moved (its transform tells), or its body came or went: a level's
//      many static colliders cost nothing while they rest;
//   2. the scene steps one tick;
//   3. dynamic bodies write their pose to their transforms;
//   4. trigger enters and leaves, then collision begins, are delivered to every behaviour
//      of both objects (and of a collider's rigid-body object when that is another one),
//      enabled or not, unless the object is inactive by then.
//
// Components register themselves while enabled on an active object; the world makes
// this system on first use.

#include <array>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/System.h"
#include "platform/physics/BulletScene.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/SlotFlags.h"

namespace Engine {

class World;
class Collider;
class CharacterController;
class Joint;
class Object;
class Rigidbody;
class Transform;

class PhysicsWorld : public System {
 public:
  explicit PhysicsWorld(World& world);
  ~PhysicsWorld() override;

  PhaseMask phases() const override { return PhaseBit(SystemPhase::FixedTick); }
  void Run(SystemPhase phase) override;

  // The nearest solid collider along a ray (triggers too when asked), passing over the
  // colliders of `ignore` and its children. maxDistance in units.
  std::optional<RaycastHit> Raycast(Vector3 origin, Vector3 direction, float maxDistance,
                                    bool includeTriggers = false, const Object* ignore = nullptr);

  // Moves a character mover now (see CharacterController::Move) and its transform with it.
  MoveResult MoveCharacter(CharacterController& mover, Vector3 motion);

  // The Bullet scene behind the components (velocities, tests).
  BulletScene& scene() { return scene_; }

  // The plain way, kept as the reference the usual one is tested against: every collider
  // is looked at in full each tick, moved or not.
  bool lookAtEveryCollider = false;

  // Called by the components as they become live and stop being live.
  void Register(Collider& c);
  void Unregister(Collider& c);
  void Register(Rigidbody& b);
  void Unregister(Rigidbody& b);
  void Register(Joint& j);
  void Unregister(Joint& j);
  // Called by a live collider that moved or had a field written: it is looked at next tick.
  void Flag(Collider& c);

 private:
  struct Placement {
    Vector3 position{0.0f};
    Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 scale{1.0f};
  };
  static Placement PlacementOf(const Transform& t);
  // Whether the body sits on the body above where it sat when last posed; records where.
  static bool StillOnAbove(Rigidbody& rb);

  void SyncBodies();
  void SyncColliders();
  // False when it left without reading the collider's placement (a body carried where
  // it sat): the collider is then looked at again next tick, as no move of a stale
  // transform is told.
  bool SyncCollider(Collider& c);
  // Chains the live colliders of the object behind its transform's watcher.
  static void ChainWatchers(Transform& t);
  void SyncJoints();
  void WriteBack();
  void Deliver(const std::vector<ContactEvent>& events);
  static std::array<Object*, 2> Receivers(const Collider& c);
  void NotifyTrigger(Collider& self, Collider& other, bool enter);
  void NotifyCollision(Collider& self, Collider& other, const ContactEvent& e, bool flip);
  Rigidbody* FindBody(const Collider& c) const;
  // The nearest live body at `t` or above it.
  static Rigidbody* FindBody(const Transform& t);
  // A body came or went: the colliders at and below it look theirs up again.
  void ForgetBodiesBelow(Rigidbody& b);

  BulletScene scene_;
  // Live components only: each leaves these lists as it stops being live.
  std::vector<Rigidbody*> bodies_;
  std::vector<Collider*> colliders_;
  SlotFlags flagged_;  // the places in `colliders_` of those to look at next tick
  std::vector<Joint*> joints_;
  std::unordered_map<ColliderKey, Ref<Collider>> byKey_;
  ColliderKey nextKey_ = 0;
  std::vector<ContactEvent> delivering_;
  std::vector<std::pair<int, Rigidbody*>> writing_;  // scratch of WriteBack, this tick only
  std::uint64_t ticks_ = 0;                          // ticks run
};

}  // namespace Engine
