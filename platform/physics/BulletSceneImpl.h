#pragma once

// The records behind BulletScene, shared by the files that implement it. Private to the
// physics layer: nothing outside platform/physics includes this.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <iterator>
#include <map>
#include <numeric>
#include <unordered_map>
#include <utility>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <BulletCollision/BroadphaseCollision/btDbvt.h>

#include "platform/physics/BulletScene.h"
#include "platform/physics/HandleTable.h"
#include "platform/physics/NearTransforms.h"
#include "platform/physics/SteadyPairs.h"
#include "platform/physics/TriggerBoxes.h"

namespace Engine::BulletDetail {

// Bullet's user index tells which of our records a Bullet object belongs to.
constexpr int kColliderObject = 1;
constexpr int kBodyObject = 2;
constexpr int kGroupObject = 3;

enum class Kind { Static, Kinematic, Dynamic };
enum class PairKind : std::uint8_t { Trigger, Collision };

inline btVector3 ToBt(const glm::vec3& v) { return {v.x, v.y, v.z}; }
inline glm::vec3 ToGlm(const btVector3& v) {
  return {static_cast<float>(v.x()), static_cast<float>(v.y()), static_cast<float>(v.z())};
}
inline btQuaternion ToBt(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
inline glm::quat ToGlm(const btQuaternion& q) {
  return {static_cast<float>(q.w()), static_cast<float>(q.x()), static_cast<float>(q.y()),
          static_cast<float>(q.z())};
}
inline btTransform ToBt(const Pose& p) { return btTransform(ToBt(p.rotation), ToBt(p.position)); }
inline Pose ToPose(const btTransform& t) { return {ToGlm(t.getOrigin()), ToGlm(t.getRotation())}; }

inline std::unique_ptr<btCollisionShape> MakeShape(const ShapeDesc& d) {
  switch (d.kind) {
    case ShapeKind::Sphere:
      return std::make_unique<btSphereShape>(std::max(d.radius, 1e-3f));
    case ShapeKind::Capsule: {
      const float r = std::max(d.radius, 1e-3f);
      const float cylinder = std::max(d.height - 2.0f * r, 0.0f);
      if (d.axis == 0) return std::make_unique<btCapsuleShapeX>(r, cylinder);
      if (d.axis == 2) return std::make_unique<btCapsuleShapeZ>(r, cylinder);
      return std::make_unique<btCapsuleShape>(r, cylinder);
    }
    case ShapeKind::Box:
      break;
  }
  const glm::vec3 h = glm::max(glm::abs(d.halfExtents), glm::vec3(1e-3f));
  auto box = std::make_unique<btBoxShape>(ToBt(h));
  // The default margin would eat thin boxes; keep it within the smallest half extent.
  box->setMargin(std::min(0.04f, 0.5f * std::min({h.x, h.y, h.z})));
  return box;
}


}  // namespace Engine::BulletDetail

namespace Engine {

using namespace BulletDetail;


struct BulletScene::Impl {
  struct Body;
  struct Group;
  struct Collider;

  // One side of a potential pair, as the filter sees it.
  struct Side {
    const Body* body = nullptr;
    bool trigger = false;
    Kind kind = Kind::Static;
    bool valid = false;
  };

  // The static boxes within reach of a moving object, searched for again only when the
  // object leaves the room they were searched for in, or the static boxes change.
  struct NearStatics {
    btVector3 lo{0, 0, 0}, hi{0, 0, 0};
    std::uint64_t version = 0;  // of the static boxes, when searched
    // Each box with its bounds and side, which stand while the version does, kept here so
    // that the boxes themselves are visited only for the pairs that may notify.
    struct Box {
      Collider* collider;
      btVector3 lo, hi;
      Side side;
    };
    std::vector<Box> boxes;
  };

  struct Collider {  // widest members first: a level may hold a hundred thousand of these
    ColliderKey key = 0;
    Body* body = nullptr;
    std::shared_ptr<btCollisionShape> shape;  // boxes of one size share theirs
    // Its own Bullet object unless it is one of its body's compound children.
    std::unique_ptr<btCollisionObject> object;
    // A trigger travelling in a group: the group and its place in it; its own object is
    // then out of the world.
    Group* group = nullptr;
    std::unique_ptr<NearStatics> near;  // a moving trigger box's, made when first needed
    std::uint64_t posedAt = 0;  // the step before which its pose on its body last changed
    Pose pose;
    ColliderHandle handle = 0;
    int child = -1;
    bool trigger = false;
    bool movable = false;

    bool box() const { return shape->getShapeType() == BOX_SHAPE_PROXYTYPE; }
    NearStatics& Near() {
      if (!near) near = std::make_unique<NearStatics>();
      return *near;
    }

    Kind kind() const {
      if (body) return body->settings.kinematic ? Kind::Kinematic : Kind::Dynamic;
      return movable ? Kind::Kinematic : Kind::Static;
    }
  };

  struct Body {
    BodyHandle handle = 0;
    BodySettings settings;
    Pose target;  // kinematic bodies: where the next step puts them
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> rigid;
    std::vector<Collider*> solids;    // in compound child order
    std::vector<Collider*> triggers;  // separate volumes moving with the body
    std::vector<JointHandle> joints;
    Body* parent = nullptr;  // the nearest body above it in the object hierarchy
    btVector3 stepVelocity{0, 0, 0};  // velocities as the last step began
    btVector3 stepAngular{0, 0, 0};
    // A kinematic body whose velocity nothing in the step reads has it worked out when asked:
    // from where the last step took it from, over that step's time.
    bool lazyVelocity = false;
    bool carries = false;  // OnlyCarries, as of layout version `carriesKnownAt`
    std::uint64_t carriesKnownAt = 0;
    btTransform stepFrom = btTransform::getIdentity();
    btScalar stepTime = 0;
    bool boxOnly = true;  // every solid is a box
    bool simulated = false;  // counted in dynamicBodies
    // The step before which it last moved on its parent body (a pose not known to be still).
    std::uint64_t movedOnParentAt = 0;
    NearStatics near;
  };

  // A body with no solid collider never pairs with anything (its triggers are objects of
  // their own), so its bounds are left where they were: re-bounding it each tick would
  // only make the broadphase find pairs it then throws away.
  struct World final : btDiscreteDynamicsWorld {
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    void updateAabbs() override {
      for (int i = 0; i < m_collisionObjects.size(); ++i) {
        btCollisionObject* o = m_collisionObjects[i];
        if (!o->isActive()) continue;
        if (o->getUserIndex() == kBodyObject && static_cast<const Body*>(o->getUserPointer())->solids.empty())
          continue;
        updateSingleAabb(o);
      }
    }

    // Bullet derives every kinematic body's velocity each tick; for a body that only carries
    // triggers and is joined to no simulated body, nothing in the step reads it.
    void saveKinematicState(btScalar timeStep) override {
      for (int i = 0; i < m_collisionObjects.size(); ++i) {
        btRigidBody* rigid = btRigidBody::upcast(m_collisionObjects[i]);
        if (!rigid || rigid->getActivationState() == ISLAND_SLEEPING || !rigid->isKinematicObject()) continue;
        auto* b = rigid->getUserIndex() == kBodyObject ? static_cast<Body*>(rigid->getUserPointer()) : nullptr;
        if (b && timeStep != 0 && owner->OnlyCarries(*b)) {
          b->lazyVelocity = true;
          b->stepFrom = rigid->getInterpolationWorldTransform();
          b->stepTime = timeStep;
          rigid->setInterpolationWorldTransform(rigid->getWorldTransform());
          continue;
        }
        if (b) b->lazyVelocity = false;
        rigid->saveKinematicState(timeStep);
      }
    }

    const Impl* owner = nullptr;
  };

  struct Joint {
    std::unique_ptr<btTypedConstraint> constraint;
    BodyHandle a = 0, b = 0;
  };

  // Broadphase gate: only pairs that can ever notify or respond get a narrow phase.
  struct Filter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
      return Impl::BulletJudges(static_cast<const btCollisionObject*>(p0->m_clientObject),
                                static_cast<const btCollisionObject*>(p1->m_clientObject));
    }
  };

  struct Touch {
    ColliderKey a, b;
    PairKind kind;
    glm::vec3 point{0.0f}, normal{0.0f, 1.0f, 0.0f}, relativeVelocity{0.0f};
    float impulse = 0.0f;
    bool operator<(const Touch& o) const {
      return std::tie(a, b, kind) < std::tie(o.a, o.b, o.kind);
    }
    bool SamePair(const Touch& o) const { return a == o.a && b == o.b && kind == o.kind; }
  };

  // The triggers of a kinematic body and of the kinematic bodies under it, which travel
  // with it, as one Bullet object: one broadphase volume and one pose a tick instead of one
  // each. Pairs among them are looked at only when one of them moves within the group.
  struct Group {
    std::uint32_t handle = 0;  // never reused, like the handles of colliders and bodies
    Body* carrier = nullptr;
    bool boxOnly = true;  // every member is a box
    std::vector<Collider*> members;  // in compound child order
    std::vector<btTransform> placed;  // each member's pose in the carrier, as the compound has it
    std::unique_ptr<btCompoundShape> shape;
    std::unique_ptr<btCollisionObject> object;
    std::vector<Touch> inside;  // sorted; pairs of members that touch
    std::vector<btVector3> lo, hi;  // each member's bounds in the carrier, as placed
    NearStatics near;
  };


  static Side SideOf(const btCollisionObject* o) {
    Side s;
    if (o->getUserIndex() == kColliderObject) {
      const auto* c = static_cast<const Collider*>(o->getUserPointer());
      s = {c->body, c->trigger, c->kind(), true};
    } else if (o->getUserIndex() == kBodyObject) {
      const auto* b = static_cast<const Body*>(o->getUserPointer());
      s = {b, false, b->settings.kinematic ? Kind::Kinematic : Kind::Dynamic, !b->solids.empty()};
    } else if (o->getUserIndex() == kGroupObject) {
      // Its members ride on several bodies: which pairs count is settled member by member.
      s = {nullptr, true, Kind::Kinematic, true};
    }
    return s;
  }

  static bool Qualifies(bool trigger0, Kind k0, const Body* b0, bool trigger1, Kind k1,
                        const Body* b1, PairKind& kind) {
    if (b0 && b0 == b1) return false;
    if (trigger0 || trigger1) {
      kind = PairKind::Trigger;
      return !(k0 == Kind::Static && k1 == Kind::Static);
    }
    kind = PairKind::Collision;
    return k0 == Kind::Dynamic || k1 == Kind::Dynamic;
  }

  static bool MayPair(const btCollisionObject* o0, const btCollisionObject* o1) {
    return MayPair(SideOf(o0), SideOf(o1));
  }
  static bool MayPair(const Side& s0, const Side& s1) {
    if (!s0.valid || !s1.valid) return false;
    PairKind kind;
    return Qualifies(s0.trigger, s0.kind, s0.body, s1.trigger, s1.kind, s1.body, kind);
  }

  // What Bullet's own pipeline is left to judge: everything but the trigger pairs of two
  // objects made of boxes alone, which FindBoxTriggers judges.
  static bool BulletJudges(const btCollisionObject* o0, const btCollisionObject* o1) {
    if (!MayPair(o0, o1)) return false;
    return !((SideOf(o0).trigger || SideOf(o1).trigger) && BoxOnly(o0) && BoxOnly(o1));
  }

  static bool BoxOnly(const btCollisionObject* o) {
    switch (o->getUserIndex()) {
      case kColliderObject: return static_cast<const Collider*>(o->getUserPointer())->box();
      case kBodyObject: return static_cast<const Body*>(o->getUserPointer())->boxOnly;
      case kGroupObject: return static_cast<const Group*>(o->getUserPointer())->boxOnly;
      default: return false;
    }
  }

  explicit Impl(glm::vec3 g)
      : configuration(PoolSizes()),
        dispatcher(&configuration),
        steadyPairs(dispatcher, configuration),
        world(&dispatcher, &broadphase, &solver, &configuration),
        gravity(ToBt(g)) {
    world.owner = this;
    world.setGravity(gravity);
    world.getPairCache()->setOverlapFilterCallback(&filter);
    // Static colliders are re-bounded only when they move, never every tick: this is
    // what keeps thousands of static triggers cheap.
    world.setForceUpdateAllAabbs(false);
    // Moved volumes are paired once a tick, tree against tree, rather than each as it
    // moves: a vehicle's parts all move, and all overlap one another.
    broadphase.m_deferedcollide = true;
  }

  ~Impl() {
    DissolveGroups();
    while (!joints.empty()) RemoveJoint(joints.begin()->first);
    while (!bodies.empty()) RemoveBody(bodies.back()->handle);
    while (ColliderHandle h = colliderAt.Oldest()) RemoveCollider(h, true);
  }

  Body* FindBody(BodyHandle h) const {
    return bodyAt.Find(h);
  }
  // Both bodies of a joint; the first is null when either is missing, and the second
  // is null for a joint fixed to the world.
  std::pair<Body*, Body*> FindEnds(const JointEnds& e) const {
    Body* a = FindBody(e.body);
    Body* b = e.connected ? FindBody(e.connected) : nullptr;
    if (!a || (e.connected && !b)) return {nullptr, nullptr};
    return {a, b};
  }
  Collider* FindCollider(ColliderHandle h) const {
    return colliderAt.Find(h);
  }

  // The collider a contact point of `o` belongs to (`child` is the compound child index).
  static const Collider* ColliderAt(const btCollisionObject* o, int child) {
    if (o->getUserIndex() == kColliderObject) return static_cast<const Collider*>(o->getUserPointer());
    if (o->getUserIndex() == kGroupObject) {
      const auto* g = static_cast<const Group*>(o->getUserPointer());
      if (child < 0 || child >= static_cast<int>(g->members.size())) return nullptr;
      return g->members[static_cast<std::size_t>(child)];
    }
    if (o->getUserIndex() != kBodyObject) return nullptr;
    const auto* b = static_cast<const Body*>(o->getUserPointer());
    if (b->solids.empty()) return nullptr;
    if (child < 0 || child >= static_cast<int>(b->solids.size())) return b->solids.front();
    return b->solids[static_cast<std::size_t>(child)];
  }

  // --- bodies -----------------------------------------------------------------------------

  void ApplySettings(Body& b) {
    ++layoutVersion;
    if (b.simulated != !b.settings.kinematic) {
      b.simulated = !b.settings.kinematic;
      dynamicBodies += b.simulated ? 1 : -1;
    }
    btRigidBody& r = *b.rigid;
    const BodySettings& s = b.settings;
    // Bullet marks a massless body static; kinematic bodies must not be, or they never move.
    const int flags = r.getCollisionFlags() &
                      ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (s.kinematic) {
      r.setMassProps(0, btVector3(0, 0, 0));
      r.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
      r.forceActivationState(DISABLE_DEACTIVATION);
      r.setLinearVelocity(btVector3(0, 0, 0));
      r.setAngularVelocity(btVector3(0, 0, 0));
    } else {
      const btScalar mass = std::max(s.mass, 1e-4f);
      btVector3 inertia(0, 0, 0);
      if (b.compound->getNumChildShapes() > 0) {
        b.compound->calculateLocalInertia(mass, inertia);
      } else {
        inertia.setValue(0.1f * mass, 0.1f * mass, 0.1f * mass);  // a half-unit ball
      }
      r.setMassProps(mass, inertia);
      r.setCollisionFlags(flags);
      r.forceActivationState(ACTIVE_TAG);
      r.activate(true);
    }
    r.setLinearFactor(btVector3(s.freezePosition[0] ? 0 : 1, s.freezePosition[1] ? 0 : 1,
                                s.freezePosition[2] ? 0 : 1));
    r.setAngularFactor(btVector3(s.freezeRotation[0] ? 0 : 1, s.freezeRotation[1] ? 0 : 1,
                                 s.freezeRotation[2] ? 0 : 1));
    r.setLinearVelocity(r.getLinearVelocity() * r.getLinearFactor());
    r.setAngularVelocity(r.getAngularVelocity() * r.getAngularFactor());
    // Drag is a rate per second; Bullet's damping is the fraction of speed lost per second.
    r.setDamping(1.0f - std::exp(-std::max(s.drag, 0.0f)),
                 1.0f - std::exp(-std::max(s.angularDrag, 0.0f)));
    r.updateInertiaTensor();
  }

  void ApplyGravity(Body& b) {
    btRigidBody& r = *b.rigid;
    if (b.settings.useGravity && !b.settings.kinematic) {
      r.setFlags(r.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
      r.setGravity(gravity);
    } else {
      r.setFlags(r.getFlags() | BT_DISABLE_WORLD_GRAVITY);
      r.setGravity(btVector3(0, 0, 0));
    }
  }

  // Pairs are decided when bounds first overlap, so any change of what may pair re-enters
  // the objects into the world. Pairs already touching are kept by key, not by object.
  void Readd(Body& b) {
    DissolveGroups();
    ForgetBoxPairs(b.handle);
    world.removeRigidBody(b.rigid.get());
    world.addRigidBody(b.rigid.get());
    ApplyGravity(b);
    for (Collider* t : b.triggers) {
      ForgetBoxPairs(t->handle);
      world.removeCollisionObject(t->object.get());
      world.addCollisionObject(t->object.get());
    }
  }

  void RebuildCompound(Body& b) {
    auto fresh = std::make_unique<btCompoundShape>(true, static_cast<int>(b.solids.size()));
    b.boxOnly = true;
    for (Collider* c : b.solids) {
      fresh->addChildShape(ToBt(c->pose), c->shape.get());
      b.boxOnly = b.boxOnly && c->box();
    }
    b.rigid->setCollisionShape(fresh.get());
    b.compound = std::move(fresh);
    ApplySettings(b);
    Readd(b);
  }

  BodyHandle AddBody(const BodySettings& s, const Pose& pose) {
    auto b = std::make_unique<Body>();
    b->handle = ++nextHandle;
    b->settings = s;
    b->target = pose;
    b->compound = std::make_unique<btCompoundShape>(true, 0);
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, b->compound.get());
    info.m_startWorldTransform = ToBt(pose);
    b->rigid = std::make_unique<btRigidBody>(info);
    b->rigid->setUserIndex(kBodyObject);
    b->rigid->setUserPointer(b.get());
    ApplySettings(*b);
    world.addRigidBody(b->rigid.get());
    ApplyGravity(*b);
    const BodyHandle h = b->handle;
    bodyAt.Put(h, b.get());
    bodies.push_back(std::move(b));
    return h;
  }

  void RemoveBody(BodyHandle h) {
    Body* b = FindBody(h);
    if (!b) return;
    DissolveGroups();
    for (auto& body : bodies) {
      if (body->parent == b) body->parent = nullptr;
    }
    while (!b->joints.empty()) RemoveJoint(b->joints.back());
    while (!b->solids.empty()) RemoveCollider(b->solids.back()->handle, true);
    while (!b->triggers.empty()) RemoveCollider(b->triggers.back()->handle, true);
    world.removeRigidBody(b->rigid.get());
    if (b->simulated) --dynamicBodies;
    bodyAt.Drop(h);
    std::erase_if(bodies, [b](const std::unique_ptr<Body>& at) { return at.get() == b; });
  }

  // True for a kinematic body with no solid collider whose joints all end at kinematic
  // bodies or the world: the solver and the contacts never read its velocity.
  // Kept per body until a body's settings or solids, or a joint, change.
  bool OnlyCarries(Body& b) const {
    if (b.carriesKnownAt == layoutVersion) return b.carries;
    b.carriesKnownAt = layoutVersion;
    b.carries = b.settings.kinematic && b.solids.empty();
    for (JointHandle h : b.joints) {
      auto it = joints.find(h);
      if (!b.carries || it == joints.end()) continue;
      for (BodyHandle end : {it->second.a, it->second.b}) {
        const Body* other = end ? FindBody(end) : nullptr;
        if (other && !other->settings.kinematic) b.carries = false;
      }
    }
    return b.carries;
  }

  // The velocities Bullet would have derived for a body that was left out of that.
  void SettleVelocity(Body& b) {
    if (!b.lazyVelocity) return;
    btVector3 linear, angular;
    btTransformUtil::calculateVelocity(b.stepFrom, b.rigid->getWorldTransform(), b.stepTime, linear, angular);
    b.rigid->setLinearVelocity(linear);
    b.rigid->setAngularVelocity(angular);
    b.rigid->setInterpolationLinearVelocity(linear);
    b.rigid->setInterpolationAngularVelocity(angular);
    b.lazyVelocity = false;
  }

  // --- colliders --------------------------------------------------------------------------

  // Where a body is as of the coming step: a kinematic one where it was last told to go.
  btTransform CurrentTransform(const Body& b) const {
    return b.settings.kinematic ? ToBt(b.target) : b.rigid->getWorldTransform();
  }

  void PlaceFollower(const Body& b, Collider& c) { c.object->setWorldTransform(CurrentTransform(b) * ToBt(c.pose)); }

  ColliderHandle AddCollider(const ColliderDesc& d) {
    Body* body = d.body ? FindBody(d.body) : nullptr;
    auto c = std::make_unique<Collider>();
    c->handle = ++nextHandle;
    c->key = d.key;
    c->trigger = d.trigger;
    c->movable = d.movable && !body;
    c->body = body;
    c->pose = d.pose;
    c->shape = ShapeFor(d.shape);
    Collider* raw = c.get();
    colliderAt.Put(raw->handle, std::move(c));
    keyOwners[raw->key] = raw;
    if (!raw->box()) ++nonBoxColliders;

    if (body && !d.trigger) {
      body->solids.push_back(raw);
      RebuildCompound(*body);
      return raw->handle;
    }
    raw->object = std::make_unique<btCollisionObject>();
    raw->object->setCollisionShape(raw->shape.get());
    raw->object->setUserIndex(kColliderObject);
    raw->object->setUserPointer(raw);
    int flags = d.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
    if (body || raw->movable) {
      raw->object->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
      raw->object->forceActivationState(DISABLE_DEACTIVATION);
      if (body) {
        DissolveGroups();
        body->triggers.push_back(raw);
        PlaceFollower(*body, *raw);
      } else {
        raw->object->setWorldTransform(ToBt(raw->pose));
        movables.push_back(raw);
      }
    } else {
      raw->object->setCollisionFlags(flags | btCollisionObject::CF_STATIC_OBJECT);
      raw->object->setWorldTransform(ToBt(raw->pose));
      raw->object->forceActivationState(ISLAND_SLEEPING);
      pendingStatics.push_back(raw);
      return raw->handle;
    }
    world.addCollisionObject(raw->object.get());
    return raw->handle;
  }

  // Boxes of one size share one Bullet shape: a level holds thousands of equal boxes, and
  // nothing changes a shape once it is made.
  std::shared_ptr<btCollisionShape> ShapeFor(const ShapeDesc& d) {
    const glm::vec3 h = glm::max(glm::abs(d.halfExtents), glm::vec3(1e-3f));
    if (d.kind != ShapeKind::Box || std::isnan(h.x + h.y + h.z)) return MakeShape(d);
    std::weak_ptr<btCollisionShape>& kept = boxShapes[{h.x, h.y, h.z}];
    if (std::shared_ptr<btCollisionShape> shared = kept.lock()) return shared;
    std::shared_ptr<btCollisionShape> made = MakeShape(d);
    kept = made;
    // Sizes no box has any longer are let go now and then, not at every removal.
    if (boxShapes.size() >= sweepBoxShapesAt) {
      std::erase_if(boxShapes, [](const auto& entry) { return entry.second.expired(); });
      sweepBoxShapesAt = 2 * boxShapes.size() + 64;
    }
    return made;
  }

  // Static colliders enter the world in batches, in a scrambled order. Bullet's bounding
  // volume tree grows one leaf at a time, and a level's colliders come in road order: added
  // in that order the tree degenerates into a chain and every query walks all of it.
  void FlushStatics() {
    if (pendingStatics.empty()) return;
    auto scramble = [](std::uint64_t x) {
      x += 0x9E3779B97F4A7C15ull;
      x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
      x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
      return x ^ (x >> 31);
    };
    std::sort(pendingStatics.begin(), pendingStatics.end(), [&](const Collider* a, const Collider* b) {
      return scramble(a->handle) < scramble(b->handle);
    });
    const bool huge = pendingStatics.size() > kHugeBatch;
    for (Collider* c : pendingStatics) {
      // Only the broadphase holds static colliders: Bullet walks the world's own object
      // list several times a tick, and a level's thousands of statics need none of that.
      btCollisionObject* o = c->object.get();
      btVector3 lo, hi;
      o->getCollisionShape()->getAabb(o->getWorldTransform(), lo, hi);
      // Entered once, with the contact margin the world adds to every object's bounds.
      const btVector3 margin(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
      constexpr int kGroup = btBroadphaseProxy::StaticFilter;
      constexpr int kMask = btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter;
      o->setBroadphaseHandle(huge ? RestingProxy(lo - margin, hi + margin, o, kGroup, kMask)
                                  : broadphase.createProxy(lo - margin, hi + margin,
                                                           o->getCollisionShape()->getShapeType(), o, kGroup,
                                                           kMask, &dispatcher));
      if (c->box()) ++staticsVersion;
    }
    if (huge) {
      // The trees stay as the scrambled batch built them. Rebuilt whole, top down (Bullet's
      // own finish, bottom up in runs of 128 leaves, costs seconds: the cube of the run),
      // they took as long again as the entering, half a second for a hundred thousand
      // boxes; batches of a usual size keep the trees they always had. Nor is the resting
      // tree rebalanced step by step, as Bullet does for a hundred steps whenever a body
      // comes to rest and joins it: a hundredth of a huge tree each step costs more than
      // the one leaf unsettles it.
      broadphase.m_fixedleft = 0;
      broadphase.m_fupdates = 0;
    } else if (pendingStatics.size() > 64) {
      broadphase.optimize();
    }
    pendingStatics.clear();
  }

  // A broadphase volume entered straight into Bullet's tree of resting volumes, as Bullet's
  // own createProxy makes one but for the tree. Bullet enters every volume in its tree of
  // moving ones and carries those that stay put across one at a time in the steps that
  // follow, pairing the moving tree with itself meanwhile, then rebalances the resting
  // tree a hundredth at a time for a hundred steps: for a huge batch, about a second of
  // the first steps a body is simulated in. Bullet's destroyProxy takes it back.
  btBroadphaseProxy* RestingProxy(const btVector3& lo, const btVector3& hi, btCollisionObject* o, int group,
                                  int mask) {
    constexpr int kResting = btDbvtBroadphase::STAGECOUNT;  // the stage of the resting tree
    auto* proxy = new (btAlignedAlloc(sizeof(btDbvtProxy), 16)) btDbvtProxy(lo, hi, o, group, mask);
    proxy->stage = kResting;
    proxy->m_uniqueId = ++broadphase.m_gid;
    proxy->leaf = broadphase.m_sets[btDbvtBroadphase::FIXED_SET].insert(btDbvtVolume::FromMM(lo, hi), proxy);
    // At the head of its stage's list, linked both ways, as Bullet keeps them.
    btDbvtProxy*& head = broadphase.m_stageRoots[kResting];
    proxy->links[0] = nullptr;
    proxy->links[1] = head;
    if (head) head->links[0] = proxy;
    head = proxy;
    return proxy;
  }

  void RemoveStatic(Collider& c) {
    btCollisionObject* o = c.object.get();
    btBroadphaseProxy* proxy = o->getBroadphaseHandle();
    if (!proxy) return;
    if (c.box()) ++staticsVersion;
    broadphase.getOverlappingPairCache()->cleanProxyFromPairs(proxy, &dispatcher);
    broadphase.destroyProxy(proxy, &dispatcher);
    o->setBroadphaseHandle(nullptr);
  }

  void ForgetKey(ColliderKey key) {
    touchSourcesChanged = true;
    std::erase_if(touching, [key](const Touch& t) { return t.a == key || t.b == key; });
  }

  void RemoveCollider(ColliderHandle h, bool forgetPairs) {
    Collider* c = FindCollider(h);
    if (!c) return;
    const ColliderKey key = c->key;
    if (c->group) DissolveGroups();
    if (Body* b = c->body) {
      auto solid = std::find(b->solids.begin(), b->solids.end(), c);
      if (solid != b->solids.end()) {
        b->solids.erase(solid);
        RebuildCompound(*b);
      }
      std::erase(b->triggers, c);
    }
    if (auto pending = std::find(pendingStatics.begin(), pendingStatics.end(), c);
        pending != pendingStatics.end()) {
      pendingStatics.erase(pending);
    } else if (c->object && !c->body && !c->movable) {
      RemoveStatic(*c);
    } else if (c->object) {
      world.removeCollisionObject(c->object.get());
    }
    auto owner = keyOwners.find(key);
    if (owner != keyOwners.end() && owner->second == c) keyOwners.erase(owner);
    if (!c->box()) --nonBoxColliders;
    std::erase(movables, c);
    ForgetBoxPairs(c->handle);
    colliderAt.Drop(h);  // the record goes with its slot
    if (forgetPairs) ForgetKey(key);
  }

  void SetColliderPose(ColliderHandle h, const Pose& pose) {
    Collider* c = FindCollider(h);
    if (!c) return;
    c->pose = pose;
    c->posedAt = steps;
    if (Body* b = c->body) {
      auto it = std::find(b->solids.begin(), b->solids.end(), c);
      if (it != b->solids.end()) {
        b->compound->updateChildTransform(static_cast<int>(it - b->solids.begin()), ToBt(pose));
        // Its pairs are looked at again even where the body itself stands still.
        b->rigid->setUserIndex2(b->rigid->getUserIndex2() + 1);
        world.updateSingleAabb(b->rigid.get());
      } else {
        PlaceFollower(*b, *c);
      }
      return;
    }
    c->object->setWorldTransform(ToBt(pose));
    if (!c->object->getBroadphaseHandle()) return;
    world.updateSingleAabb(c->object.get());
    if (c->kind() == Kind::Static && c->box()) ++staticsVersion;
  }

  // --- joints -----------------------------------------------------------------------------

  JointHandle AddJoint(std::unique_ptr<btTypedConstraint> constraint, Body* a, Body* b) {
    ++layoutVersion;
    world.addConstraint(constraint.get(), /*disableCollisionsBetweenLinkedBodies=*/true);
    const JointHandle h = ++nextHandle;
    a->joints.push_back(h);
    if (b) b->joints.push_back(h);
    joints.emplace(h, Joint{std::move(constraint), a->handle, b ? b->handle : 0});
    return h;
  }

  void RemoveJoint(JointHandle h) {
    auto it = joints.find(h);
    if (it == joints.end()) return;
    ++layoutVersion;
    world.removeConstraint(it->second.constraint.get());
    for (BodyHandle bh : {it->second.a, it->second.b}) {
      if (Body* b = FindBody(bh)) std::erase(b->joints, h);
    }
    joints.erase(it);
  }

  // --- stepping ---------------------------------------------------------------------------

  void Step(float dt) {
    events.clear();
    FlushStatics();
    if (groupsDirty) FormGroups();
    // With nothing simulated and nothing but boxes, every pair is a trigger pair of boxes,
    // judged by FindBoxTriggers: Bullet's step would only walk its objects.
    simulating = nonBoxColliders > 0 || dynamicBodies > 0;
    for (auto& b : bodies) {
      btRigidBody& r = *b->rigid;
      if (simulating) {
        // The velocities contacts with simulated bodies start from, worked out if left till asked.
        if (!b->solids.empty()) SettleVelocity(*b);
        b->stepVelocity = r.getLinearVelocity();
        b->stepAngular = r.getAngularVelocity();
      }
      // Kinematic bodies move by their pose each tick; Bullet derives their velocity.
      if (b->settings.kinematic) r.setWorldTransform(ToBt(b->target));
      if (!simulating && dt > 0.0f) {
        // Bullet does not step: the velocity it would have derived is worked out when asked,
        // from the pose the tick started from.
        b->lazyVelocity = true;
        b->stepFrom = r.getInterpolationWorldTransform();
        b->stepTime = dt;
        r.setInterpolationWorldTransform(r.getWorldTransform());
      }
      for (Collider* t : b->triggers) {
        if (!t->group) PlaceFollower(*b, *t);
      }
    }
    for (auto& g : groups) Follow(*g);
    ++steps;
    if (dt > 0.0f) {
      FindBoxTriggers();
      if (simulating) world.stepSimulation(dt, 0);
      boundsStale = !simulating;
    }
    Collect();
  }

  // Queries search Bullet's broadphase, which is brought up to date only by a step.
  void RefreshBounds() {
    if (!boundsStale) return;
    world.updateAabbs();
    boundsStale = false;
  }

  glm::vec3 PointVelocity(const btCollisionObject* o, const btVector3& point) const {
    if (o->getUserIndex() != kBodyObject) return glm::vec3(0.0f);
    const auto* b = static_cast<const Body*>(o->getUserPointer());
    const btVector3 rel = point - b->rigid->getCenterOfMassPosition();
    return ToGlm(b->stepVelocity + b->stepAngular.cross(rel));
  }

  void Collect() {
    // The touches come from Bullet's contacts, the groups' insides and the box pairs: while
    // none of them changed, the touches are last tick's and nothing enters or leaves.
    const bool unchanged = !simulating && !collectedSimulating && !boxTouchesDirty && !touchSourcesChanged;
    collectedSimulating = simulating;
    touchSourcesChanged = false;
    if (unchanged) return;
    current.clear();
    const int n = simulating ? dispatcher.getNumManifolds() : 0;
    for (int i = 0; i < n; ++i) {
      const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
      const int points = m->getNumContacts();
      if (points == 0) continue;
      const btCollisionObject* o0 = m->getBody0();
      const btCollisionObject* o1 = m->getBody1();
      const btManifoldPoint& first = m->getContactPoint(0);
      const Collider* c0 = ColliderAt(o0, first.m_index0);
      const Collider* c1 = ColliderAt(o1, first.m_index1);
      if (!c0 || !c1 || c0 == c1) continue;
      PairKind kind;
      if (!Qualifies(c0->trigger, c0->kind(), c0->body, c1->trigger, c1->kind(), c1->body, kind))
        continue;
      // Triggers touch on overlap; solid contacts count from the moment Bullet keeps one.
      int deepest = -1;
      float impulse = 0.0f;
      for (int p = 0; p < points; ++p) {
        const btManifoldPoint& pt = m->getContactPoint(p);
        impulse += static_cast<float>(pt.getAppliedImpulse());
        if (kind == PairKind::Trigger && pt.getDistance() >= 0) continue;
        if (deepest < 0 || pt.getDistance() < m->getContactPoint(deepest).getDistance()) deepest = p;
      }
      if (deepest < 0) continue;
      const btManifoldPoint& pt = m->getContactPoint(deepest);
      const bool swap = c1->key < c0->key;
      Touch t{swap ? c1->key : c0->key, swap ? c0->key : c1->key, kind};
      const glm::vec3 normal = ToGlm(pt.m_normalWorldOnB);  // from body 1 towards body 0
      t.normal = swap ? -normal : normal;
      t.point = ToGlm(pt.getPositionWorldOnB());
      const glm::vec3 v0 = PointVelocity(o0, pt.getPositionWorldOnA());
      const glm::vec3 v1 = PointVelocity(o1, pt.getPositionWorldOnB());
      t.relativeVelocity = swap ? v1 - v0 : v0 - v1;
      t.impulse = impulse;
      current.push_back(t);
    }
    // Bullet's few touches sorted, then merged with the sorted lists the groups and the box
    // pairs keep: most ticks nothing among those changed.
    std::sort(current.begin(), current.end());
    auto mergeIn = [&](const std::vector<Touch>& sorted) {
      merged.clear();
      std::merge(current.begin(), current.end(), sorted.begin(), sorted.end(), std::back_inserter(merged));
      current.swap(merged);
    };
    for (const auto& g : groups) mergeIn(g->inside);
    mergeIn(SortedBoxTouches());
    current.erase(std::unique(current.begin(), current.end(),
                              [](const Touch& x, const Touch& y) { return x.SamePair(y); }),
                  current.end());

    // Merge with the last tick's set: new pairs enter, vanished ones leave if still eligible.
    std::vector<ContactEvent> collisions;
    auto prev = touching.begin();
    auto cur = current.begin();
    auto emit = [&](const Touch& t, ContactKind k) {
      ContactEvent e{k, t.a, t.b, t.point, t.normal, t.relativeVelocity, t.impulse};
      (k == ContactKind::CollisionEnter ? collisions : events).push_back(e);
    };
    while (prev != touching.end() || cur != current.end()) {
      if (cur == current.end() || (prev != touching.end() && *prev < *cur)) {
        if (prev->kind == PairKind::Trigger && StillPairs(*prev)) emit(*prev, ContactKind::TriggerExit);
        ++prev;
      } else if (prev == touching.end() || *cur < *prev) {
        emit(*cur, cur->kind == PairKind::Trigger ? ContactKind::TriggerEnter
                                                  : ContactKind::CollisionEnter);
        ++cur;
      } else {
        ++prev;
        ++cur;
      }
    }
    events.insert(events.end(), collisions.begin(), collisions.end());
    touching.swap(current);
  }

  bool StillPairs(const Touch& t) const {
    auto a = keyOwners.find(t.a);
    auto b = keyOwners.find(t.b);
    if (a == keyOwners.end() || b == keyOwners.end()) return false;
    const Collider& ca = *a->second;
    const Collider& cb = *b->second;
    PairKind kind;
    return Qualifies(ca.trigger, ca.kind(), ca.body, cb.trigger, cb.kind(), cb.body, kind) &&
           kind == t.kind;
  }

  // --- trigger groups (TriggerGroups.cpp) ------------------------------------------------

  // The body a kinematic body travels with: the top of the unbroken run of kinematic bodies
  // above it (itself when the body above is simulated, or there is none).
  static Body* CarrierOf(Body* b);
  // A member's pose in its carrier: where its body puts it, seen from the carrier.
  static btTransform PlaceInCarrier(const btTransform& carrierInverse, const Collider& m);
  // Every change to what a group holds (a trigger, a body, a body's kind or parent) takes
  // the groups apart; the next step forms them again. Pairs are kept by key throughout.
  void DissolveGroups();
  void FormGroups();
  // Puts the group where its carrier is; a member that moved within it is re-placed, and
  // then the pairs inside are looked at again.
  void Follow(Group& g);
  // Whether a member sits where it sat in its group at the last step: its pose on its body
  // is unchanged and so is every body's on the next one up to the carrier.
  bool StillInGroup(const Collider& m, const Body& carrier) const;
  // The pairs of members that touch, as the group holds them: all of them, or again only
  // those of the members at `moved` (ascending member indices).
  void FindInside(Group& g, const std::vector<std::size_t>& moved);
  // Whether two colliders overlap where they are placed: boxes by their separating axes,
  // anything else by Bullet's own test on their objects.
  bool Overlaps(const Collider& a, const btTransform& atA, const Collider& b, const btTransform& atB);

  // --- trigger pairs of boxes (BoxTriggerPairs.cpp) --------------------------------------

  // A pair of objects made of boxes alone, one side a trigger, as last judged.
  struct BoxPair {
    btTransform relative;  // the second object seen from the first
    int layout0 = 0, layout1 = 0;  // the objects' shape layout counts (user index 2)
    bool judged = false;
    std::uint64_t seen = 0;  // the tick it was last a candidate
    std::vector<Touch> touches;
  };

  // One box of an object, where it is.
  struct BoxPart {
    const Collider* collider;
    btTransform at;
  };

  // A moving object made of boxes alone, with its bounds this tick.
  struct Unit {
    btCollisionObject* object = nullptr;
    NearStatics* near = nullptr;
    btVector3 lo, hi;
    Side side;
  };

  void FindBoxTriggers();
  // A pair of moving objects, or of a moving object and a static box, whose bounds meet
  // and whose sides may notify.
  void ConsiderBoxPair(btCollisionObject* a, btCollisionObject* b);
  void JudgeBoxes(const btCollisionObject* a, const btCollisionObject* b, std::vector<Touch>& out);
  void JudgeAgainstGroup(const Group& g, const btCollisionObject* other, std::vector<Touch>& out) const;
  void ForgetBoxPairs(std::uint32_t handle);
  template <class Gone>
  void EraseBoxPairs(Gone gone);  // the pairs `gone(key, pair)` picks
  const std::vector<Touch>& SortedBoxTouches();
  static std::uint32_t HandleOf(const btCollisionObject* o);
  static btDbvtVolume BoundsOf(const btCollisionObject& o);

  // --- queries ----------------------------------------------------------------------------

  MoveResult MoveCharacter(ColliderHandle h, const Pose& pose, const glm::vec3& displacement,
                           float skin);

  // Bullet fills its pools of contact manifolds and pair algorithms up front, 4,096 of each by
  // default: megabytes written before the first tick. A level keeps a few hundred pairs at
  // a time; past the pools Bullet takes memory from the heap.
  static btDefaultCollisionConstructionInfo PoolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 512;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
    return info;
  }

  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher;
  SteadyPairs steadyPairs;
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  World world;
  btVector3 gravity;
  Filter filter;

  std::vector<std::unique_ptr<Body>> bodies;  // in the order they were added
  HandleTable<Body> bodyAt;  // the same records by handle, for lookups
  HandleTable<Collider, std::unique_ptr<Collider>> colliderAt;  // owns the colliders
  std::unordered_map<JointHandle, Joint> joints;
  std::unordered_map<ColliderKey, Collider*> keyOwners;
  std::uint32_t nextHandle = 0;

  std::map<std::array<float, 3>, std::weak_ptr<btCollisionShape>> boxShapes;  // by half extents
  std::size_t sweepBoxShapesAt = 64;
  static constexpr std::size_t kHugeBatch = 10000;  // static colliders entering at once
  std::vector<Collider*> pendingStatics;  // static colliders not yet in the world
  std::vector<Collider*> movables;  // colliders without a body posed by their owner
  int nonBoxColliders = 0;
  int dynamicBodies = 0;
  bool simulating = true;    // whether the last tick stepped Bullet
  bool boundsStale = false;  // Bullet's broadphase bounds are behind the objects
  std::uint64_t staticsVersion = 1;  // counts changes to the static boxes
  std::uint64_t steps = 1;  // counts steps; what is set before a step is stamped with it
  std::unordered_map<std::uint64_t, BoxPair> boxPairs;  // by the objects' handles, low one high
  std::vector<Unit> movingUnits;  // scratch of FindBoxTriggers
  std::vector<BoxPart> partsA, partsB;  // scratch of JudgeBoxes
  std::vector<Touch> judged;            // scratch of ConsiderBoxPair
  std::uint64_t boxTick = 0;
  std::uint64_t layoutVersion = 1;  // counts changes to bodies' settings and solids, and joints
  std::vector<std::unique_ptr<Group>> groups;
  bool groupsDirty = false;  // groups are formed again at the next step
  std::vector<std::size_t> movedMembers;  // scratch of Follow: members that moved within their group
  struct {
    std::vector<char> again;           // by member: moved
    std::vector<ColliderKey> movedKeys;  // sorted
    std::vector<Touch> found;
  } insideScratch;                     // of FindInside
  std::vector<Touch> touching;  // sorted; pairs touching after the last tick
  // Since the last tick's touches were collected: a group was formed, dissolved or looked
  // inside again, or a key was forgotten.
  bool touchSourcesChanged = true;
  bool collectedSimulating = false;  // Bullet's contacts were among the last tick's touches
  std::vector<Touch> current;   // scratch for the tick being collected
  std::vector<Touch> merged;    // scratch of Collect
  std::vector<Touch> boxTouches;  // sorted; every box pair's touches, while not dirty
  bool boxTouchesDirty = false;
  std::vector<ContactEvent> events;
};

}  // namespace Engine
