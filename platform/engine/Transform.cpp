/*
 * Keeps an object's place in the hierarchy and turns its local placement into world values on
 * demand. Writes reach the local setters, which mark the subtree stale; the next world read goes
 * through Refresh and Recompute, which works from the nearest fresh ancestor down. World-space
 * setters convert their input through the parent's cached inverses and then use the local setters.
 * Re-parenting also updates the world's root lists, the scene and the active state, so it needs a
 * current world.
 */
#include "platform/engine/Transform.h"

#include <algorithm>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "platform/engine/World.h"

namespace Engine {

Matrix4x4 Transform::localMatrix() const {
  // T·R·S written out: rotation columns scaled, translation last.
  const glm::mat3 r = glm::mat3_cast(localRotation_);
  Matrix4x4 local;
  local[0] = Vector4(r[0] * localScale_.x, 0);
  local[1] = Vector4(r[1] * localScale_.y, 0);
  local[2] = Vector4(r[2] * localScale_.z, 0);
  local[3] = Vector4(localPosition_, 1);
  return local;
}

Transform::Inverses& Transform::inverses() const {
  if (!inverses_) inverses_ = std::make_unique<Inverses>();
  return *inverses_;
}

// The reference points into the cache, so a later call after a move overwrites the value behind
// it. Copy it to keep an old placement.
const Matrix4x4& Transform::worldToLocalMatrix() const {
  Refresh();
  Inverses& kept = inverses();
  if (kept.worldStamp != worldStamp_) {
    kept.world = glm::inverse(world_);
    kept.worldStamp = worldStamp_;
  }
  return kept.world;
}

const Quaternion& Transform::inverseRotation() const {
  Refresh();
  Inverses& kept = inverses();
  // Rotation has its own stamp because either inverse may be asked for without the other.
  if (kept.rotationStamp != worldStamp_) {
    kept.rotation = glm::inverse(worldRotation_);
    kept.rotationStamp = worldStamp_;
  }
  return kept.rotation;
}

// Children already stale are skipped together with their subtrees. That is sound only because
// Recompute freshens the parent first, so no fresh transform sits below a stale one.
void Transform::MarkSubtreeStale() {
  stale_ = true;
  if (watcher_) watcher_->OnTransformMoved();
  for (Transform* c : children_) c->MarkStale();
}

void Transform::Recompute() const {
  if (parent_) {
    parent_->Refresh();
    world_ = parent_->world_ * localMatrix();
    worldRotation_ = parent_->worldRotation_ * localRotation_;
    worldScale_ = parent_->worldScale_ * localScale_;
  } else {
    world_ = localMatrix();
    worldRotation_ = localRotation_;
    worldScale_ = localScale_;
  }
  // One count for all transforms, so no two placements share a stamp (a world and its
  // transforms live on one thread).
  thread_local std::uint64_t recomputed = 0;
  // Counting starts at 1, which leaves 0 free to mean that an inverse was never taken.
  worldStamp_ = ++recomputed;
  stale_ = false;
}

void Transform::setPosition(Vector3 p) { setLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p); }

// World rotation is parent * local, so the parent's inverse must multiply from the left.
void Transform::setRotation(Quaternion q) { setLocalRotation(parent_ ? parent_->inverseRotation() * q : q); }

Vector3 Transform::TransformPoint(Vector3 p) const { return Vector3(localToWorldMatrix() * Vector4(p, 1.0f)); }

Vector3 Transform::InverseTransformPoint(Vector3 p) const { return Vector3(worldToLocalMatrix() * Vector4(p, 1.0f)); }

// With w = 0 the translation column drops out; TransformPoint uses w = 1 to include it.
Vector3 Transform::TransformVector(Vector3 v) const { return Vector3(localToWorldMatrix() * Vector4(v, 0.0f)); }

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

bool Transform::IsChildOf(const Transform& t) const {
  for (const Transform* p = this; p; p = p->parent_)
    if (p == &t) return true;
  return false;
}

Transform* Transform::GetChild(int index) const {
  return index >= 0 && index < childCount() ? children_[static_cast<size_t>(index)] : nullptr;
}

namespace {
// Gives the scene's root list for a root; null for a child, without a current world or when the
// scene has no record.
std::vector<Object*>* SiblingList(Transform& t) {
  if (t.parent()) return nullptr;
  World* w = World::Current();
  if (!w) return nullptr;
  World::SceneRecord* s = w->scene(t.gameObject().scene().handle());
  return s ? &s->roots : nullptr;
}
}  // namespace

int Transform::GetSiblingIndex() const {
  if (parent_) {
    auto& c = parent_->children_;
    return static_cast<int>(std::find(c.begin(), c.end(), this) - c.begin());
  }
  auto* roots = SiblingList(const_cast<Transform&>(*this));
  if (!roots) return 0;
  auto it = std::find(roots->begin(), roots->end(), &gameObject());
  return it == roots->end() ? 0 : static_cast<int>(it - roots->begin());
}

template <class T>
static void MoveWithin(std::vector<T>& list, T item, int index) {
  auto it = std::find(list.begin(), list.end(), item);
  if (it == list.end()) return;
  list.erase(it);
  // The index counts positions after the removal: moving A to 1 in [A, B, C] gives [B, A, C].
  // Values past the end are clamped to it, which SetAsLastSibling relies on.
  size_t at = static_cast<size_t>(std::clamp(index, 0, static_cast<int>(list.size())));
  list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), item);
}

void Transform::SetSiblingIndex(int index) {
  if (parent_) {
    MoveWithin(parent_->children_, this, index);
  } else if (auto* roots = SiblingList(*this)) {
    MoveWithin(*roots, &gameObject(), index);
  }
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

// An empty path returns this transform, and empty parts are skipped, so "a//b" equals "a/b". The
// first sibling with a matching name is taken with no backtracking: if only a second "a" holds
// "b", the result is nullptr.
Transform* Transform::Find(std::string_view path) const {
  const Transform* t = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    if (part.empty()) continue;
    const Transform* next = nullptr;
    for (Transform* c : t->children_)
      if (c->gameObject().name() == part) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    t = next;
  }
  return const_cast<Transform*>(t);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  Object& self = gameObject();
  if (parent && parent->IsChildOf(*this)) {
    Debug::LogError("cannot parent \"" + self.name() + "\" under itself or one of its children");
    return;
  }
  // World values must be read before unlinking, while the old parent still defines them.
  Vector3 worldPos = position();
  Quaternion worldRot = rotation();
  Vector3 worldScale = lossyScale();
  bool wasLiveActive = !self.isTemplate() && self.activeInHierarchy();

  World& w = World::Require();
  if (parent_) {
    std::erase(parent_->children_, this);
    parent_ = nullptr;
  } else {
    w.RemoveRoot(self);
  }
  int targetScene = parent ? parent->gameObject().scene().handle() : self.scene().handle();
  if (targetScene != self.scene().handle()) w.SetSceneOfHierarchy(self, targetScene);
  if (parent) {
    parent_ = parent;
    parent->children_.push_back(this);
  } else {
    w.AddRoot(self);
  }
  ++layoutStamp_;
  MarkSubtreeStale();

  if (worldPositionStays) {
    setPosition(worldPos);
    setRotation(worldRot);
    Vector3 ps = parent_ ? parent_->lossyScale() : Vector3(1);
    // World scale 6 under a parent of scale 2 gives local 3. A zero parent axis can't be divided
    // out, so the world value is stored as it is.
    auto div = [](float a, float b) { return b != 0.0f ? a / b : a; };
    setLocalScale({div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)});
  }

  // Flags of the whole subtree are settled before any lifecycle call, and those calls come only
  // when the live active state really flips. Templates count as not live on both sides, so they
  // trigger neither.
  std::function<void(Object&, bool)> set = [&](Object& o, bool parentActive) {
    o.activeInHierarchy_ = o.activeSelf_ && parentActive;
    for (Transform* c : o.transform_->children_) set(c->gameObject(), o.activeInHierarchy_);
  };
  set(self, !parent_ || parent_->gameObject().activeInHierarchy());
  bool isLiveActive = !self.isTemplate() && self.activeInHierarchy();
  if (isLiveActive && !wasLiveActive) w.lifecycle().ActivateHierarchy(self);
  if (!isLiveActive && wasLiveActive) w.lifecycle().DeactivateHierarchy(self);
}

void Transform::DetachChildren() {
  // Iterates over a copy because each SetParent erases the child from children_.
  std::vector<Transform*> kids = children_;
  for (Transform* c : kids) c->SetParent(nullptr, true);
}

// Own axes are turned by rotation only, so scale doesn't stretch the step: (0, 0, 1) moves one
// world unit even at scale 2.
void Transform::Translate(Vector3 v, Space space) {
  if (space == Space::Self) setPosition(position() + rotation() * v);
  else setPosition(position() + v);
}

void Transform::Rotate(Vector3 eulerDegrees, Space space) {
  // Multiplying on the right turns about the own axes, on the left about the world axes.
  if (space == Space::Self) setLocalRotation(localRotation_ * Euler(eulerDegrees));
  else setRotation(Euler(eulerDegrees) * rotation());
}

void Transform::Rotate(Vector3 axis, float angle, Space space) {
  if (space == Space::Self) setLocalRotation(localRotation_ * AngleAxis(angle, axis));
  else setRotation(AngleAxis(angle, axis) * rotation());
}

void Transform::LookAt(Vector3 worldPoint, Vector3 worldUp) {
  Vector3 d = worldPoint - position();
  // A target at nearly the same point gives no direction, so the rotation stays unchanged.
  if (glm::length(d) < 1e-6f) return;
  setRotation(LookRotation(d, worldUp));
}

}  // namespace Engine
