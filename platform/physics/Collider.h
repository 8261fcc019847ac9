#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/Transform.h"
#include "platform/physics/BulletScene.h"
#include "platform/physics/ColliderField.h"

namespace Engine {

class Rigidbody;
class PhysicsWorld;

// A collision volume on an object: solid, or a trigger that only reports overlaps.
//
// A collider belongs to the nearest Rigidbody on its object or above it; without one it
// is static. It takes part while it is enabled and its object is active. Switching it off
// (or deactivating or destroying it) while it overlaps something sends no leave: the
// physics forgets the pair, and it is entered again once the collider comes back.
//
// Fields may be changed at any time; the physics picks changes up at its next tick (each
// field tells its collider when it is written).
class Collider : public Behaviour {
 public:
  // The rigid body this collider moves with (the nearest enabled one on its object or
  // above), or nullptr for a static collider.
  Rigidbody* attachedRigidbody() const;

  // The shape in world units for an object of world scale `lossyScale`.
  virtual ShapeDesc WorldShape(Vector3 lossyScale) const = 0;
  // The shape's centre relative to the object, in the object's local units.
  virtual Vector3 LocalCenter() const = 0;
  // The fields that shape it, packed, so that the physics can tell cheaply that none
  // changed since the last tick.
  virtual std::array<float, 8> Dimensions() const = 0;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  // True for colliders whose owner moves them itself (the character mover).
  virtual bool movable() const { return false; }

 private:
  friend class PhysicsWorld;
  friend void detail::ColliderFieldWritten(Collider& owner);
  // Marks the collider for the physics when its object moved; the colliders of one object
  // are chained, as a transform has one watcher.
  struct Watch final : TransformWatcher {
    Collider* collider = nullptr;
    TransformWatcher* next = nullptr;  // the next collider of the same object
    void OnTransformMoved() override;
  };
  // Bookkeeping of the physics system; meaningless outside it.
  struct Link {  // widest members first: a level may hold a hundred thousand of these
    PhysicsWorld* physics = nullptr;  // the one it is registered with, while live and it lasts
    std::size_t slot = 0;         // place in the physics' collider list
    ColliderKey key = 0;
    Ref<Rigidbody> body;          // the body it belongs to, as last looked up
    std::uint64_t seenStamp = 0;      // the object's world placement as last seen
    std::uint64_t seenBodyStamp = 0;  // and its body's
    const Transform* parent = nullptr;  // the parent seen when the body was looked up
    Watch watch;
    ColliderHandle handle = 0;
    BodyHandle addedBody = 0;     // the body it was added to the scene with
    ShapeDesc shape;              // as added
    Vector3 seenScale{0.0f};          // the object's world scale as last seen
    Pose pose;                    // as last given to the scene
    std::array<float, 8> dimensions{};  // as last seen
    bool live = false;            // registered with the physics
    bool bodyKnown = false;       // `body` is up to date with the bodies above it
    bool trigger = false;         // as added
  } link_;

 public:
  // A trigger reports enter and leave and does not push anything.
  ColliderField<bool> isTrigger{*this, false};
};

}  // namespace Engine
