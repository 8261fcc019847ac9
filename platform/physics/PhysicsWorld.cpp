#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Rigidbody.h"

namespace Engine {
namespace {

bool SameSettings(const BodySettings& a, const BodySettings& b) {
  return a.kinematic == b.kinematic && a.mass == b.mass && a.useGravity == b.useGravity &&
         a.drag == b.drag && a.angularDrag == b.angularDrag &&
         std::equal(std::begin(a.freezePosition), std::end(a.freezePosition), std::begin(b.freezePosition)) &&
         std::equal(std::begin(a.freezeRotation), std::end(a.freezeRotation), std::begin(b.freezeRotation));
}

bool Moved(const Pose& a, const Pose& b) {
  const glm::vec3 d = a.position - b.position;
  return glm::dot(d, d) > 1e-10f || std::abs(glm::dot(a.rotation, b.rotation)) < 1.0f - 1e-7f;
}

// Every field compared, none skipped: the compiler makes two vector compares of it.
bool SameDimensions(const std::array<float, 8>& a, const std::array<float, 8>& b) {
  bool same = true;
  for (std::size_t i = 0; i < a.size(); ++i) same &= a[i] == b[i];
  return same;
}

// Asks for every cache line of an object.
template <class T>
void Prefetch(const T* object) {
  const char* at = reinterpret_cast<const char*>(object);
  for (std::size_t line = 0; line < sizeof(T); line += 64) __builtin_prefetch(at + line);
}

// Visits every component of the list. Components and their transforms lie all over the
// heap and most need no more than a look each tick: fetched a few ahead, the wait for one
// overlaps the work on those before it.
template <class T, class Visit>
void ForEachFetchingAhead(const std::vector<T*>& list, Visit visit) {
  const std::size_t n = list.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (i + 8 < n) Prefetch(list[i + 8]);
    if (i + 4 < n) Prefetch(&list[i + 4]->transform());
    visit(*list[i]);
  }
}

// Every behaviour of an object that is active when its turn comes.
template <class Call>
void ForEachBehaviour(Object& o, Call call) {
  std::vector<Ref<Behaviour>> receivers;
  for (const auto& c : o.components()) {
    if (auto* b = AsBehaviour(c.get())) receivers.emplace_back(b);
  }
  for (const Ref<Behaviour>& b : receivers) {
    if (!o.activeInHierarchy()) return;
    if (Behaviour* live = b.get()) call(*live);
  }
}

}  // namespace

PhysicsWorld::PhysicsWorld(World&) {}

PhysicsWorld::~PhysicsWorld() {
  // Colliders that outlive the physics stop telling it of their moves and writes.
  for (Collider* c : colliders_) {
    c->transform().setWatcher(nullptr);
    c->link_.physics = nullptr;
  }
}

PhysicsWorld::Placement PhysicsWorld::PlacementOf(const Transform& t) {
  return {t.position(), t.rotation(), t.lossyScale()};
}

// --- registration ---------------------------------------------------------------------------

void PhysicsWorld::Register(Collider& c) {
  if (c.link_.live) return;
  c.link_ = {};
  c.link_.live = true;
  c.link_.physics = this;
  c.link_.key = ++nextKey_;
  c.link_.slot = colliders_.size();
  colliders_.emplace_back(&c);
  byKey_.emplace(c.link_.key, Ref<Collider>(&c));
  c.link_.watch = {};
  c.link_.watch.collider = &c;
  ChainWatchers(c.transform());
  Flag(c);
}

void PhysicsWorld::Unregister(Collider& c) {
  if (!c.link_.live) return;
  // Gone while touching: the pairs are forgotten, no leave is sent.
  if (c.link_.handle) scene_.RemoveCollider(c.link_.handle, /*forgetPairs=*/true);
  byKey_.erase(c.link_.key);
  const std::size_t slot = c.link_.slot;
  const std::size_t last = colliders_.size() - 1;
  flagged_.Clear(slot);
  if (slot != last) {
    colliders_[slot] = colliders_.back();
    colliders_[slot]->link_.slot = slot;
    flagged_.Move(last, slot);
  }
  colliders_.pop_back();
  c.link_ = {};
  ChainWatchers(c.transform());
}

void PhysicsWorld::ChainWatchers(Transform& t) {
  t.setWatcher(nullptr);
  for (const auto& component : t.gameObject().components()) {
    auto* c = dynamic_cast<Collider*>(component.get());
    if (!c || !c->link_.live) continue;
    c->link_.watch.next = t.watcher();
    t.setWatcher(&c->link_.watch);
  }
}

void PhysicsWorld::Flag(Collider& c) { flagged_.Set(c.link_.slot); }

void Collider::Watch::OnTransformMoved() {
  collider->link_.physics->Flag(*collider);
  if (next) next->OnTransformMoved();
}

void PhysicsWorld::Register(Rigidbody& b) {
  if (b.link_.live) return;
  const Rigidbody::Link keep = b.link_;
  b.link_ = {};
  b.link_.live = true;
  b.link_.pendingVelocity = keep.pendingVelocity;
  b.link_.hasPendingVelocity = keep.hasPendingVelocity;
  b.link_.pendingAngular = keep.pendingAngular;
  b.link_.hasPendingAngular = keep.hasPendingAngular;
  bodies_.emplace_back(&b);
  ForgetBodiesBelow(b);
}

void PhysicsWorld::Unregister(Rigidbody& b) {
  if (!b.link_.live) return;
  if (b.link_.handle) scene_.RemoveBody(b.link_.handle);
  std::erase(bodies_, &b);
  b.link_ = {};
  ForgetBodiesBelow(b);
}

void PhysicsWorld::ForgetBodiesBelow(Rigidbody& b) {
  for (Collider* c : b.GetComponentsInChildren<Collider>(/*includeInactive=*/true)) {
    c->link_.bodyKnown = false;
    if (c->link_.live) Flag(*c);
  }
  for (Rigidbody* r : b.GetComponentsInChildren<Rigidbody>(/*includeInactive=*/true)) r->link_.aboveKnown = false;
}

void PhysicsWorld::Register(Joint& j) {
  j.link_ = {};
  joints_.emplace_back(&j);
}

void PhysicsWorld::Unregister(Joint& j) {
  if (j.link_.handle) scene_.RemoveJoint(j.link_.handle);
  std::erase(joints_, &j);
  j.link_ = {};
}

// --- one tick -------------------------------------------------------------------------------

void PhysicsWorld::Run(SystemPhase phase) {
  if (phase != SystemPhase::FixedTick) return;
  SyncBodies();
  SyncColliders();
  SyncJoints();
  scene_.Step(Time::fixedDeltaTime());
  WriteBack();
  delivering_.assign(scene_.Events().begin(), scene_.Events().end());
  Deliver(delivering_);
}

void PhysicsWorld::SyncBodies() {
  ++ticks_;
  ForEachFetchingAhead(bodies_, [this](Rigidbody& body) {
    Rigidbody* rb = &body;
    Rigidbody::Link& link = rb->link_;
    const Rigidbody::Fields fields = rb->FieldsNow();
    if (!link.handle) {
      const Placement p = PlacementOf(rb->transform());
      const Pose pose{p.position, p.rotation};
      link.applied = rb->Settings();
      link.seenFields = fields;
      link.handle = scene_.AddBody(link.applied, pose);
      link.written = pose;
      link.seenStamp = rb->transform().worldStamp();
    } else {
      if (fields != link.seenFields) {
        const BodySettings now = rb->Settings();
        if (!SameSettings(now, link.applied)) scene_.SetBodySettings(link.handle, now);
        link.applied = now;
        link.seenFields = fields;
      }
      const BodySettings& settings = link.applied;
      if (settings.kinematic && StillOnAbove(*rb)) {
        // A kinematic body sitting where it sat on the body above goes where that body
        // takes it, without its own placement being worked out: a rider's bones are
        // carried this way, tick after tick.
        const Placement a = PlacementOf(link.above->transform());
        const Pose pose{a.position + a.rotation * link.onAbovePose.position, a.rotation * link.onAbovePose.rotation};
        scene_.SetBodyPose(link.handle, pose, /*stillOnParent=*/true);
        link.written = pose;
        link.carriedAt = ticks_;
      } else {
        // Kinematic bodies go where their transforms are; a dynamic one only when code
        // moved its transform since the physics last wrote it.
        const std::uint64_t stamp = rb->transform().worldStamp();
        if (stamp != link.seenStamp) {
          const Placement p = PlacementOf(rb->transform());
          const Pose pose{p.position, p.rotation};
          if (settings.kinematic || Moved(pose, link.written)) {
            scene_.SetBodyPose(link.handle, pose, !settings.kinematic && StillOnAbove(*rb));
            link.written = pose;
          }
        }
        link.seenStamp = stamp;
        // Where it sits on the body above, for the ticks it is carried.
        if (const Rigidbody* above = link.above.get(); settings.kinematic && above) {
          const Placement a = PlacementOf(above->transform());
          const Quaternion inverse = glm::inverse(a.rotation);
          link.onAbovePose = {inverse * (link.written.position - a.position), inverse * link.written.rotation};
        }
      }
    }
    if (link.hasPendingVelocity) scene_.SetVelocity(link.handle, link.pendingVelocity);
    if (link.hasPendingAngular) scene_.SetAngularVelocity(link.handle, link.pendingAngular);
    link.hasPendingVelocity = link.hasPendingAngular = false;
  });
  // Once every body has its handle: the scene groups kinematic bodies with those they ride on.
  ForEachFetchingAhead(bodies_, [this](Rigidbody& body) {
    Rigidbody* rb = &body;
    Rigidbody::Link& link = rb->link_;
    const Transform* parent = rb->transform().parent();
    if (!link.aboveKnown || link.parentSeen != parent) {
      link.above = parent ? FindBody(*parent) : nullptr;
      link.aboveKnown = true;
      link.parentSeen = parent;
    }
    const Rigidbody* above = link.above.get();
    const BodyHandle handle = above && above->link_.live ? above->link_.handle : 0;
    if (handle != link.toldAbove) {
      scene_.SetBodyParent(link.handle, handle);
      link.toldAbove = handle;
    }
  });
}

bool PhysicsWorld::StillOnAbove(Rigidbody& rb) {
  Rigidbody::Link& link = rb.link_;
  const Rigidbody* above = link.above.get();
  std::size_t& kept = link.onAboveLength;
  if (!above || !link.aboveKnown || link.parentSeen != rb.transform().parent()) {
    kept = 0;
    return false;
  }
  const Vector3 aboveScale = above->transform().lossyScale();
  bool still = aboveScale == link.aboveScale;
  link.aboveScale = aboveScale;
  std::size_t n = 0;
  for (const Transform* at = &rb.transform(); at != &above->transform(); at = at->parent(), ++n) {
    if (!at || n == Rigidbody::Link::kChainKept) {
      kept = 0;
      return false;
    }
    const Rigidbody::Link::Local now{at, at->localPosition(), at->localRotation(), at->localScale()};
    still = still && n < kept && link.onAbove[n] == now;
    link.onAbove[n] = now;
  }
  still = still && n == kept;
  kept = n;
  return still;
}

Rigidbody* PhysicsWorld::FindBody(const Collider& c) const { return FindBody(c.transform()); }

Rigidbody* PhysicsWorld::FindBody(const Transform& from) {
  for (const Transform* t = &from; t; t = t->parent()) {
    for (const auto& comp : t->gameObject().components()) {
      if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()); rb && rb->link_.live) return rb;
    }
  }
  return nullptr;
}

void PhysicsWorld::SyncColliders() {
  if (lookAtEveryCollider) {
    flagged_.ClearAll();
    ForEachFetchingAhead(colliders_, [this](Collider& c) { SyncCollider(c); });
    return;
  }
  // In the order of the list, as when every collider is looked at: the scene numbers what
  // it is given in the order it comes.
  flagged_.TakeEach([this](std::size_t slot) {
    Collider& c = *colliders_[slot];
    if (!SyncCollider(c)) Flag(c);
  });
}

bool PhysicsWorld::SyncCollider(Collider& c) {
  Collider::Link& link = c.link_;
  const Transform& t = c.transform();
  if (!link.bodyKnown || link.parent != t.parent()) {
    link.body = c.movable() ? nullptr : FindBody(c);
    link.bodyKnown = true;
    link.parent = t.parent();
  }
  Rigidbody* rb = link.body.get();
  const BodyHandle bodyHandle = rb ? rb->link_.handle : 0;

  const std::array<float, 8> dimensions = c.Dimensions();
  const bool sameCollider = link.handle && link.addedBody == bodyHandle && link.trigger == c.isTrigger &&
                            SameDimensions(link.dimensions, dimensions);
  // On its body's own object, with the body carried this tick where it sat on the body
  // above, a collider is where it was on its body: its scale is as it was.
  if (sameCollider && rb && &rb->transform() == &t && rb->link_.carriedAt == ticks_) return false;
  const std::uint64_t stamp = t.worldStamp();
  const std::uint64_t bodyStamp = rb ? rb->transform().worldStamp() : 0;
  // The common case, thousands of times a tick: a collider where it was, on its body
  // where that was (or standing alone).
  if (sameCollider && link.seenStamp == stamp && link.seenBodyStamp == bodyStamp) return true;
  link.seenStamp = stamp;
  link.seenBodyStamp = bodyStamp;
  // On its body's own object a collider stays where its centre and the object's scale put
  // it, however far the body travels.
  if (sameCollider && rb && &rb->transform() == &t && link.seenScale == t.lossyScale()) return true;
  link.dimensions = dimensions;
  const Placement p = PlacementOf(t);
  link.seenScale = p.scale;
  const ShapeDesc shape = c.WorldShape(p.scale);
  Pose pose{p.position + p.rotation * (c.LocalCenter() * p.scale), c.movable() ? Identity() : p.rotation};
  if (rb && bodyHandle) {
    const Placement bp = PlacementOf(rb->transform());
    const Quaternion inv = glm::inverse(bp.rotation);
    pose = {inv * (pose.position - bp.position), inv * pose.rotation};
  }

  if (!link.handle || link.addedBody != bodyHandle || !(link.shape == shape) || link.trigger != c.isTrigger) {
    // What it is changed, not just where: added again under the same key, so what it
    // touches stays touched.
    if (link.handle) scene_.RemoveCollider(link.handle, /*forgetPairs=*/false);
    ColliderDesc d;
    d.key = link.key;
    d.shape = shape;
    d.trigger = c.isTrigger;
    d.body = bodyHandle;
    d.movable = c.movable();
    d.pose = pose;
    link.handle = scene_.AddCollider(d);
    link.addedBody = bodyHandle;
    link.shape = shape;
    link.trigger = c.isTrigger;
    link.pose = pose;
  } else if (Moved(pose, link.pose)) {
    scene_.SetColliderPose(link.handle, pose);
    link.pose = pose;
  }
  return true;
}

void PhysicsWorld::SyncJoints() {
  for (Joint* j : joints_) {
    Joint::Link& link = j->link_;
    // An object carries one rigid body: the one found last time stands while it is live.
    Rigidbody* own = link.own.get();
    if (!own || !own->link_.live) {
      own = nullptr;
      for (const auto& comp : j->gameObject().components()) {
        if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()); rb && rb->link_.live) {
          own = rb;
          break;
        }
      }
      link.own = own;
    }
    const BodyHandle body = own ? own->link_.handle : 0;
    Rigidbody* other = j->connectedBody.get();
    const BodyHandle connected = other && other->link_.live ? other->link_.handle : 0;
    const bool ready = body && (!j->connectedBody || connected);
    if (ready && link.handle && link.body == body && link.connected == connected) continue;
    if (link.handle) scene_.RemoveJoint(link.handle);
    link = {.own = link.own};
    if (!ready) continue;
    link.handle = j->Attach(scene_, body, connected);
    link.body = body;
    link.connected = connected;
  }
}

void PhysicsWorld::WriteBack() {
  // Parents before children: a bone's world pose is set after its parent bone's, so
  // moving the parent does not carry the child off the pose the physics gave it.
  writing_.clear();
  for (Rigidbody* rb : bodies_) {
    if (!rb->link_.handle || rb->link_.applied.kinematic) continue;
    int depth = 0;
    for (const Transform* t = rb->transform().parent(); t; t = t->parent()) ++depth;
    writing_.push_back({depth, rb});
  }
  std::stable_sort(writing_.begin(), writing_.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [depth, rb] : writing_) {
    const Pose pose = scene_.BodyPose(rb->link_.handle);
    rb->transform().setPosition(pose.position);
    rb->transform().setRotation(pose.rotation);
  }
  // What the transforms read back, so rounding is not taken for a move by code.
  for (const auto& [depth, rb] : writing_) {
    const Placement p = PlacementOf(rb->transform());
    rb->link_.written = {p.position, p.rotation};
  }
}

// --- notifications --------------------------------------------------------------------------

void PhysicsWorld::Deliver(const std::vector<ContactEvent>& events) {
  for (const ContactEvent& e : events) {
    auto a = byKey_.find(e.a);
    auto b = byKey_.find(e.b);
    if (a == byKey_.end() || b == byKey_.end()) continue;
    Ref<Collider> ra = a->second, rb = b->second;
    if (!ra || !rb) continue;
    switch (e.kind) {
      case ContactKind::TriggerEnter:
      case ContactKind::TriggerExit: {
        const bool enter = e.kind == ContactKind::TriggerEnter;
        NotifyTrigger(*ra, *rb, enter);
        if (ra && rb) NotifyTrigger(*rb, *ra, enter);
        break;
      }
      case ContactKind::CollisionEnter:
        NotifyCollision(*ra, *rb, e, false);
        if (ra && rb) NotifyCollision(*rb, *ra, e, true);
        break;
    }
  }
}

std::array<Object*, 2> PhysicsWorld::Receivers(const Collider& c) {
  // The collider's object, and the object of the body it moves with when that is another.
  std::array<Object*, 2> out = {&c.gameObject(), nullptr};
  if (Rigidbody* rb = c.link_.body.get(); rb && &rb->gameObject() != out[0]) out[1] = &rb->gameObject();
  return out;
}

void PhysicsWorld::NotifyTrigger(Collider& self, Collider& other, bool enter) {
  for (Object* o : Receivers(self)) {
    if (!o) continue;
    ForEachBehaviour(*o, [&](Behaviour& b) {
      if (enter) b.OnTriggerEnter(other);
      else b.OnTriggerExit(other);
    });
  }
}

void PhysicsWorld::NotifyCollision(Collider& self, Collider& other, const ContactEvent& e, bool flip) {
  Collision collision(other, e.point, flip ? -e.normal : e.normal,
                      flip ? -e.relativeVelocity : e.relativeVelocity, e.impulse);
  for (Object* o : Receivers(self)) {
    if (o) ForEachBehaviour(*o, [&](Behaviour& b) { b.OnCollisionEnter(collision); });
  }
}

// --- queries --------------------------------------------------------------------------------

std::optional<RaycastHit> PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance,
                                                bool includeTriggers, const Object* ignore) {
  std::function<bool(ColliderKey)> skip;
  if (ignore) {
    skip = [this, ignore](ColliderKey key) {
      auto it = byKey_.find(key);
      Collider* c = it == byKey_.end() ? nullptr : it->second.get();
      return !c || c->transform().IsChildOf(ignore->transform());
    };
  }
  const auto hit = scene_.Raycast(origin, direction, maxDistance, includeTriggers, skip);
  if (!hit) return std::nullopt;
  auto it = byKey_.find(hit->key);
  Collider* c = it == byKey_.end() ? nullptr : it->second.get();
  if (!c) return std::nullopt;
  return RaycastHit{c, hit->point, hit->normal, hit->distance};
}

MoveResult PhysicsWorld::MoveCharacter(CharacterController& mover, Vector3 motion) {
  if (!mover.link_.live) {
    Debug::LogWarning("CharacterController.Move called on a controller that is not active: " +
                      mover.gameObject().name());
    return {mover.transform().position()};
  }
  // A mover added this frame is not in the scene until its first tick: put it there now.
  SyncCollider(mover);
  const Placement p = PlacementOf(mover.transform());
  const float skin = std::clamp(mover.skinWidth.get(), 1e-3f, 0.5f * mover.link_.shape.radius);
  const MoveResult r = scene_.MoveCharacter(mover.link_.handle, mover.link_.pose, motion, skin);
  mover.transform().setPosition(r.position - p.rotation * (mover.LocalCenter() * p.scale));
  mover.link_.pose = {r.position, Identity()};
  return r;
}

}  // namespace Engine
