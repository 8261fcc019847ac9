#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/physics/BulletScene.h"
#include "platform/physics/RigidbodyConstraints.h"

namespace Engine {

class PhysicsWorld;

// Hands an object to the physics. A dynamic body is moved by gravity, contacts and
// joints and drives its transform; a kinematic one follows its transform (also when only
// a parent moves) and pushes dynamic bodies out of its way. The colliders on its object
// and below it (down to the next Rigidbody) move with it.
//
// It simulates while enabled and its object is active. Fields may change at any time and
// take effect at the next physics tick; switching a body kinematic and back keeps what it
// touches.
class Rigidbody : public Behaviour {
 public:
  float mass = 1.0f;          // kilograms
  float drag = 0.0f;          // linear slowing, per second
  float angularDrag = 0.05f;  // angular slowing, per second
  bool useGravity = true;
  bool isKinematic = false;
  RigidbodyConstraints constraints = RigidbodyConstraints::None;

  // Velocity in units per second: for a kinematic body that of its last tick's move; zero
  // before the first tick unless set. Setting it does nothing to a kinematic body.
  Vector3 velocity() const;
  void setVelocity(Vector3 v);
  // Angular velocity in radians per second about world axes.
  Vector3 angularVelocity() const;
  void setAngularVelocity(Vector3 w);
  // Adds an instant change of momentum (kg·units/s) to a dynamic body.
  void AddImpulse(Vector3 impulse);
  // True while a dynamic body rests and the physics skips it.
  bool IsSleeping() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  BodySettings Settings() const;
  // The fields Settings() reads, as they stand: compared each tick, cheaper than the settings.
  struct Fields {
    float mass, drag, angularDrag;
    bool useGravity, isKinematic;
    RigidbodyConstraints constraints;
    friend bool operator==(const Fields&, const Fields&) = default;
  };
  Fields FieldsNow() const { return {mass, drag, angularDrag, useGravity, isKinematic, constraints}; }
  // Bookkeeping of the physics system.
  struct Link {
    bool live = false;  // registered with the physics
    BodyHandle handle = 0;
    BodySettings applied;
    Fields seenFields{};  // as applied
    Pose written;              // the pose the physics last gave the transform
    std::uint64_t seenStamp = 0;  // the transform's world placement as last seen
    Ref<Rigidbody> above;         // the nearest body above, as last looked up
    const Transform* parentSeen = nullptr;  // the parent seen when `above` was looked up
    bool aboveKnown = false;      // `above` is up to date with the bodies above
    BodyHandle toldAbove = 0;     // the body above as the scene was last told
    // The local placements from the body's object up to the body above, and that body's
    // world scale, as of the last pose given to the scene.
    struct Local {
      const Transform* transform = nullptr;
      Vector3 position{0.0f};
      Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
      Vector3 scale{0.0f};
      friend bool operator==(const Local&, const Local&) = default;
    };
    // Kept in the body, which is looked at every tick: a longer way up is never still.
    static constexpr std::size_t kChainKept = 4;
    std::array<Local, kChainKept> onAbove{};
    std::size_t onAboveLength = 0;
    Vector3 aboveScale{0.0f};
    Pose onAbovePose;               // a kinematic body's pose seen from the body above, as last worked out
    std::uint64_t carriedAt = 0;    // the physics tick that last carried it along with the body above
    Vector3 pendingVelocity{0.0f};
    Vector3 pendingAngular{0.0f};
    bool hasPendingVelocity = false;
    bool hasPendingAngular = false;
  } link_;
};

}  // namespace Engine
