/*
 * Puts the public physics-scene interface on top of the Bullet-backed implementation, together
 * with the query callbacks, the character mover and the building of joints. Callers hold handles,
 * and the body calls here look theirs up first and do nothing, or return a default value, when it
 * is not found. A dynamic body's pose lives in its Bullet rigid body, while a kinematic body's
 * pose is read back from its stored target. Raycasts and character moves flush the statics and
 * refresh the bounds before they query the world, so they must not bypass those two calls.
 */
#include "platform/physics/BulletScene.h"

#include "platform/physics/BulletAllocation.h"
#include "platform/physics/BulletSceneImpl.h"

namespace Engine {
namespace {

// Before main, so that every Bullet block is made and freed by the same functions
// (BulletAllocation.h).
const bool kBulletAllocationInstalled = [] {
  btAlignedAllocSetCustomAligned(&BulletDetail::AllocateAligned, &BulletDetail::FreeAligned);
  return true;
}();

// Sweep and overlap tests for the character mover see solid colliders only, never itself.
bool IsSolidOther(const btCollisionObject* o, const btCollisionObject* self) {
  // Objects without contact response are what the ray callback below treats as triggers; user
  // index 0 is left out of every query here.
  return o != self && o->getUserIndex() != 0 &&
         !(o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE);
}

// Keeps the nearest hit whose surface faces against the motion, with its normal in world space.
struct SweepCallback : btCollisionWorld::ConvexResultCallback {
  const btCollisionObject* self;
  btVector3 motion;
  btVector3 normal{0, 1, 0};
  SweepCallback(const btCollisionObject* s, const btVector3& m) : self(s), motion(m) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return IsSolidOther(static_cast<const btCollisionObject*>(proxy->m_clientObject), self);
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
    // A local normal needs only the hit object's rotation, since a direction has no position.
    const btVector3 n = normalInWorld ? r.m_hitNormalLocal
                                      : r.m_hitCollisionObject->getWorldTransform().getBasis() *
                                            r.m_hitNormalLocal;
    // A surface the move leaves behind does not stop it.
    if (n.dot(motion) >= 0) return m_closestHitFraction;
    // The mover slides along a floor it touches because a dot product of exactly zero was already
    // passed over: motion (1, 0, 0) against normal (0, 1, 0) gives 0, against a wall's (-1, 0, 0)
    // gives -1 and counts.
    if (r.m_hitFraction < m_closestHitFraction) {
      m_closestHitFraction = r.m_hitFraction;
      normal = n;
    }
    return r.m_hitFraction;
  }
};

// Remembers only the deepest contact instead of summing them, so a mover stuck in a corner leaves
// one surface at a time and the caller has to test again after each push.
struct PenetrationCallback : btCollisionWorld::ContactResultCallback {
  const btCollisionObject* self;
  btVector3 push{0, 0, 0};
  float deepest = 0.0f;
  explicit PenetrationCallback(const btCollisionObject* s) : self(s) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return IsSolidOther(static_cast<const btCollisionObject*>(proxy->m_clientObject), self);
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    // Bullet reports overlap as a negative distance. Contacts that are merely near give a negative
    // depth and never pass the starting value of 0.
    const float depth = static_cast<float>(-cp.getDistance());
    if (depth <= deepest) return 0;
    deepest = depth;
    // The normal on B points towards A; push the mover out along it.
    push = (w0->getCollisionObject() == self ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB) * depth;
    return 0;
  }
};

struct RayCallback : btCollisionWorld::RayResultCallback {
  bool includeTriggers;
  // Held by reference, so the callback must not outlive the caller's function.
  const std::function<bool(ColliderKey)>& skip;
  btVector3 normal{0, 1, 0};
  int child = -1;
  RayCallback(bool triggers, const std::function<bool(ColliderKey)>& s)
      : includeTriggers(triggers), skip(s) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (o->getUserIndex() == 0) return false;
    return includeTriggers || !(o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE);
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
    if (r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
    // For a compound shape Bullet puts the child's index in the triangle index; -1 means that no
    // part was reported.
    const int part = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    if (skip) {
      const auto* c = BulletScene::Impl::ColliderAt(r.m_collisionObject, part);
      // Skipping is decided per collider, not per Bullet object. Returning the unchanged fraction
      // leaves the ray open to hits farther along; a hit that maps to no collider is passed over
      // too.
      if (!c || skip(c->key)) return m_closestHitFraction;
    }
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    child = part;
    normal = normalInWorld ? r.m_hitNormalLocal
                           : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    return r.m_hitFraction;
  }
};

}  // namespace

// Works in two stages: up to four pushes out of whatever the mover overlaps, then up to four
// sweeps that stop at a surface and slide along it with the rest of the move. The rotation is
// never changed. Contact flags gather over all sweeps, so one move can report both the floor and a
// wall.
MoveResult BulletScene::Impl::MoveCharacter(ColliderHandle h, const Pose& pose,
                                            const glm::vec3& displacement, float skin) {
  MoveResult result;
  result.position = pose.position;
  FlushStatics();
  RefreshBounds();
  Collider* c = FindCollider(h);
  // The sweep takes convex shapes only. Any failure here returns the starting position with no
  // move made.
  if (!c || !c->object || !c->shape->isConvex()) return result;
  btCollisionObject* self = c->object.get();
  const auto* convex = static_cast<const btConvexShape*>(c->shape.get());
  const btQuaternion rotation = ToBt(pose.rotation);
  btVector3 position = ToBt(pose.position);

  // Out of anything the mover was pushed into (a body that moved onto it, a spawn point).
  for (int i = 0; i < 4; ++i) {
    // The contact test reads the object's own transform, so each pass has to place it at the
    // corrected position first.
    self->setWorldTransform(btTransform(rotation, position));
    PenetrationCallback pen(self);
    world.contactTest(self, pen);
    // Overlap up to this depth is accepted; without the tolerance, rounding could use up every
    // pass.
    if (pen.deepest <= 1e-4f) break;
    position += pen.push;
  }

  btVector3 remaining = ToBt(displacement);
  // The squared length compares with 1e-12, a length of 1e-6, which also keeps the division by the
  // length below away from zero.
  for (int i = 0; i < 4 && remaining.length2() > 1e-12; ++i) {
    const btVector3 target = position + remaining;
    SweepCallback sweep(self, remaining);
    world.convexSweepTest(convex, btTransform(rotation, position), btTransform(rotation, target),
                          sweep);
    if (!sweep.hasHit()) {
      position = target;
      break;
    }
    const btScalar length = remaining.length();
    const btVector3 dir = remaining / length;
    // Stops a skin's width short of the surface: a move of 2 hit at fraction 0.5 with skin 0.01
    // travels 0.99. When already closer than the skin it travels 0, never backwards.
    const btScalar travel = std::max<btScalar>(0, sweep.m_closestHitFraction * length - skin);
    position += dir * travel;
    const btVector3 n = sweep.normal.normalized();
    // A normal's y above 0.3 means a slope of up to about 72 degrees counts as ground; the
    // mirrored range counts as a ceiling.
    if (n.y() > 0.3f) result.below = true;
    else if (n.y() < -0.3f) result.above = true;
    else result.sides = true;
    // Slide: what is left of the move, without the part going into the surface.
    remaining = dir * (length - travel);
    // With (1, -1, 0) left over and a floor normal of (0, 1, 0), the dot product is -1 and (1, 0,
    // 0) remains for the next sweep.
    remaining -= n * remaining.dot(n);
  }
  // The sweeps took explicit transforms and did not move the object, so it still stands where the
  // push-out loop last put it. The object, its broadphase bounds and the stored pose must all be
  // brought to the final position together.
  self->setWorldTransform(btTransform(rotation, position));
  world.updateSingleAabb(self);
  c->pose = {ToGlm(position), pose.rotation};
  result.position = ToGlm(position);
  return result;
}

// --- public forwarding ----------------------------------------------------------------------

BulletScene::BulletScene(glm::vec3 gravity) : impl_(std::make_unique<Impl>(gravity)) {}
// Defined here because destroying the unique_ptr needs the complete Impl type.
BulletScene::~BulletScene() = default;

BodyHandle BulletScene::AddBody(const BodySettings& s, const Pose& p) { return impl_->AddBody(s, p); }

void BulletScene::SetBodyParent(BodyHandle h, BodyHandle parent) {
  Impl::Body* b = impl_->FindBody(h);
  if (!b) return;
  // Naming the body itself as its parent means no parent, which rules out a cycle of one.
  Impl::Body* p = parent && parent != h ? impl_->FindBody(parent) : nullptr;
  if (b->parent == p) return;
  b->parent = p;
  impl_->DissolveGroups();
}

void BulletScene::RemoveBody(BodyHandle b) { impl_->RemoveBody(b); }

void BulletScene::SetBodySettings(BodyHandle h, const BodySettings& s) {
  Impl::Body* b = impl_->FindBody(h);
  if (!b) return;
  // Velocity is settled while the old settings are still in force.
  impl_->SettleVelocity(*b);
  const bool kindChanged = b->settings.kinematic != s.kinematic;
  // BodyPose reads the target once the body is kinematic, so it starts from where the body is now;
  // otherwise the body would appear to jump to an older target.
  if (kindChanged && s.kinematic) b->target = ToPose(b->rigid->getWorldTransform());
  b->settings = s;
  impl_->ApplySettings(*b);
  impl_->ApplyGravity(*b);
  // Comes last so that the body goes back in with its new settings already applied.
  if (kindChanged) impl_->Readd(*b);
}

// A dynamic body is teleported at once. A kinematic one only has its target recorded here, and its
// Bullet transform is left alone.
void BulletScene::SetBodyPose(BodyHandle h, const Pose& p, bool stillOnParent) {
  Impl::Body* b = impl_->FindBody(h);
  if (!b) return;
  b->target = p;
  // Stamps the current step count as the last time the body moved relative to its parent.
  if (!stillOnParent) b->movedOnParentAt = impl_->steps;
  if (b->settings.kinematic) return;
  const btTransform t = ToBt(p);
  b->rigid->setWorldTransform(t);
  // Bullet keeps this transform separately; left behind, it would still describe the old place.
  b->rigid->setInterpolationWorldTransform(t);
  b->rigid->activate(true);
  // Lets queries made before the next step find the body at its new place.
  impl_->world.updateSingleAabb(b->rigid.get());
}

Pose BulletScene::BodyPose(BodyHandle h) const {
  const Impl::Body* b = impl_->FindBody(h);
  if (!b) return {};
  return b->settings.kinematic ? b->target : ToPose(b->rigid->getWorldTransform());
}

glm::vec3 BulletScene::Velocity(BodyHandle h) const {
  Impl::Body* b = impl_->FindBody(h);
  if (!b) return glm::vec3(0.0f);
  // Both velocity getters settle the body first, so reading is not free of side effects even
  // though the method is const.
  impl_->SettleVelocity(*b);
  return ToGlm(b->rigid->getLinearVelocity());
}

glm::vec3 BulletScene::AngularVelocity(BodyHandle h) const {
  Impl::Body* b = impl_->FindBody(h);
  if (!b) return glm::vec3(0.0f);
  impl_->SettleVelocity(*b);
  return ToGlm(b->rigid->getAngularVelocity());
}

void BulletScene::SetVelocity(BodyHandle h, const glm::vec3& v) {
  if (Impl::Body* b = impl_->FindBody(h); b && !b->settings.kinematic) {
    // Frozen axes stay frozen whatever velocity is asked for.
    b->rigid->setLinearVelocity(ToBt(v) * b->rigid->getLinearFactor());
    // Bullet does not wake a sleeping body when its velocity is set.
    b->rigid->activate(true);
  }
}

void BulletScene::SetAngularVelocity(BodyHandle h, const glm::vec3& w) {
  if (Impl::Body* b = impl_->FindBody(h); b && !b->settings.kinematic) {
    // An angular factor of (0, 1, 0) turns a request for (2, 3, 0) into (0, 3, 0).
    b->rigid->setAngularVelocity(ToBt(w) * b->rigid->getAngularFactor());
    b->rigid->activate(true);
  }
}

void BulletScene::ApplyImpulse(BodyHandle h, const glm::vec3& impulse) {
  if (Impl::Body* b = impl_->FindBody(h); b && !b->settings.kinematic) {
    // The impulse acts through the centre of mass, so it adds no spin; 10 on a mass of 2 changes
    // the speed by 5.
    b->rigid->applyCentralImpulse(ToBt(impulse));
    b->rigid->activate(true);
  }
}

bool BulletScene::IsSleeping(BodyHandle h) const {
  const Impl::Body* b = impl_->FindBody(h);
  // A body that is only about to fall asleep still counts as awake.
  return b && !b->settings.kinematic && b->rigid->getActivationState() == ISLAND_SLEEPING;
}

ColliderHandle BulletScene::AddCollider(const ColliderDesc& d) { return impl_->AddCollider(d); }
void BulletScene::RemoveCollider(ColliderHandle c, bool forget) { impl_->RemoveCollider(c, forget); }
void BulletScene::SetColliderPose(ColliderHandle c, const Pose& p) { impl_->SetColliderPose(c, p); }

// Anchor and axis are given in the first body's frame. Without a second body the hinge holds the
// first to the world; without a first there is no joint and the result is 0.
JointHandle BulletScene::AddHinge(const HingeDesc& d) {
  const auto [a, b] = impl_->FindEnds(d.ends);
  if (!a) return 0;
  // Normalizing a near-zero axis would give NaN, so X stands in.
  const btVector3 axis = ToBt(glm::length(d.axis) > 1e-6f ? glm::normalize(d.axis) : glm::vec3(1, 0, 0));
  std::unique_ptr<btHingeConstraint> hinge;
  if (b) {
    // The connected side's pivot and axis are where they are now, in its own frame.
    const btTransform ta = impl_->CurrentTransform(*a);
    const btTransform tb = impl_->CurrentTransform(*b);
    // With unrotated bodies at x = 1 and x = 3, an anchor at 0.5 lies at 1.5 in the world and at
    // -1.5 for the second body.
    const btVector3 pivotB = tb.inverse() * (ta * ToBt(d.ends.anchor));
    // For a rotation the transpose is the inverse; the axis takes no translation.
    const btVector3 axisB = tb.getBasis().transpose() * (ta.getBasis() * axis);
    hinge = std::make_unique<btHingeConstraint>(*a->rigid, *b->rigid, ToBt(d.ends.anchor), pivotB, axis, axisB);
  } else {
    hinge = std::make_unique<btHingeConstraint>(*a->rigid, ToBt(d.ends.anchor), axis);
  }
  if (d.useLimits) hinge->setLimit(glm::radians(d.minAngle), glm::radians(d.maxAngle));
  return impl_->AddJoint(std::move(hinge), a, b);
}

JointHandle BulletScene::AddConeTwist(const ConeTwistDesc& d) {
  const auto [a, b] = impl_->FindEnds(d.ends);
  if (!a) return 0;
  // The joint frame: X along the twist axis, Y along the swing axis made perpendicular to it.
  glm::vec3 x = glm::length(d.twistAxis) > 1e-6f ? glm::normalize(d.twistAxis) : glm::vec3(1, 0, 0);
  // Removes the part along the twist axis: twist (1, 0, 0) and swing (1, 2, 0) leave (0, 2, 0).
  glm::vec3 y = d.swingAxis - x * glm::dot(d.swingAxis, x);
  // A swing axis that is zero or parallel to the twist leaves nothing to normalize. World Y
  // replaces it, or world X when the twist axis is within about 26 degrees of Y.
  if (glm::length(y) < 1e-6f) y = std::abs(x.y) < 0.9f ? glm::vec3(0, 1, 0) - x * x.y : glm::vec3(1, 0, 0) - x * x.x;
  y = glm::normalize(y);
  const glm::vec3 z = glm::cross(x, y);
  // The constructor takes rows, so x, y and z are laid out here as columns.
  btMatrix3x3 basis(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
  const btTransform frameA(basis, ToBt(d.ends.anchor));
  std::unique_ptr<btConeTwistConstraint> cone;
  if (b) {
    // Expresses the same world frame from the second body's side, so the joint starts without any
    // offset between the two.
    const btTransform frameB =
        impl_->CurrentTransform(*b).inverse() * impl_->CurrentTransform(*a) * frameA;
    cone = std::make_unique<btConeTwistConstraint>(*a->rigid, *b->rigid, frameA, frameB);
  } else {
    cone = std::make_unique<btConeTwistConstraint>(*a->rigid, frameA);
  }
  cone->setLimit(glm::radians(d.swing1Limit), glm::radians(d.swing2Limit), glm::radians(d.twistLimit));
  return impl_->AddJoint(std::move(cone), a, b);
}

void BulletScene::RemoveJoint(JointHandle j) { impl_->RemoveJoint(j); }

void BulletScene::Step(float dt) { impl_->Step(dt); }
// The span views the implementation's own list and holds only until that list next changes.
std::span<const ContactEvent> BulletScene::Events() const { return impl_->events; }

std::optional<RayHit> BulletScene::Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                           float maxDistance, bool includeTriggers,
                                           const std::function<bool(ColliderKey)>& skip) const {
  // Without a direction or a positive range there is no ray to cast, and normalizing would divide
  // by zero.
  if (glm::length(direction) < 1e-6f || maxDistance <= 0.0f) return std::nullopt;
  const glm::vec3 dir = glm::normalize(direction);
  const btVector3 from = ToBt(origin);
  const btVector3 to = ToBt(origin + dir * maxDistance);
  RayCallback cb(includeTriggers, skip);
  impl_->FlushStatics();
  impl_->RefreshBounds();
  impl_->world.rayTest(from, to, cb);
  if (!cb.hasHit()) return std::nullopt;
  // In a compound object the child index tells which collider was struck.
  const Impl::Collider* c = Impl::ColliderAt(cb.m_collisionObject, cb.child);
  if (!c) return std::nullopt;
  RayHit hit;
  hit.key = c->key;
  // The direction was normalized, so distances do not depend on its length: fraction 0.25 of a
  // range of 20 is 5.
  hit.distance = static_cast<float>(cb.m_closestHitFraction) * maxDistance;
  hit.point = origin + dir * hit.distance;
  hit.normal = ToGlm(cb.normal.normalized());
  return hit;
}

MoveResult BulletScene::MoveCharacter(ColliderHandle c, const Pose& pose, const glm::vec3& d,
                                      float skin) {
  return impl_->MoveCharacter(c, pose, d, skin);
}

}  // namespace Engine
