#pragma once
// Placement of an object: local position, rotation and scale relative to the
// parent, and the ordered list of children (the sibling order). Always the
// first component of its object. World values are cached: a change of the
// local placement marks the transform and its descendants stale, and the next
// world query recomputes them down from the first fresh ancestor.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace Engine {

enum class Space { Self, World };

// Told when a transform's world placement may have changed: it or a parent was written,
// or it was re-parented. Lets a system visit only what moved instead of looking at every
// transform each tick. The call comes while the transform is being marked stale: a
// watcher only notes it, and reads the placement later.
class TransformWatcher {
 public:
  virtual void OnTransformMoved() = 0;

 protected:
  ~TransformWatcher() = default;
};

class Transform final : public Component {
 public:
  Vector3 localPosition() const { return localPosition_; }
  void setLocalPosition(Vector3 p) {
    localPosition_ = p;
    MarkLocalChanged();
  }
  Quaternion localRotation() const { return localRotation_; }
  void setLocalRotation(Quaternion q) {
    localRotation_ = glm::normalize(q);
    MarkLocalChanged();
  }
  Vector3 localScale() const { return localScale_; }
  void setLocalScale(Vector3 s) {
    localScale_ = s;
    MarkLocalChanged();
  }
  /// Local Euler angles in degrees, each in [0, 360).
  Vector3 localEulerAngles() const { return EulerAngles(localRotation_); }
  void setLocalEulerAngles(Vector3 degrees) { setLocalRotation(Euler(degrees)); }

  /// World position.
  Vector3 position() const {
    Refresh();
    return Vector3(world_[3]);
  }
  void setPosition(Vector3 p);
  /// World rotation.
  Quaternion rotation() const {
    Refresh();
    return worldRotation_;
  }
  void setRotation(Quaternion q);
  /// World Euler angles in degrees, each in [0, 360); only the axes asked for (the
  /// others 0).
  Vector3 eulerAngles(EulerAxes axes = {}) const { return EulerAngles(rotation(), axes); }
  void setEulerAngles(Vector3 degrees) { setRotation(Euler(degrees)); }
  /// World scale, approximated as the product of the local scales.
  Vector3 lossyScale() const {
    Refresh();
    return worldScale_;
  }

  /// The object's +Z, +X and +Y in world space.
  Vector3 forward() const { return rotation() * kForward; }
  Vector3 right() const { return rotation() * kRight; }
  Vector3 up() const { return rotation() * kUp; }

  /// The parent, or nullptr for a root.
  Transform* parent() const { return parent_; }
  /// Re-parents; with worldPositionStays the world placement is kept, else the
  /// local values are. nullptr makes this a root of its scene. Parenting under
  /// itself or a descendant is refused with an error line.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  /// The top of this hierarchy.
  Transform& root();
  /// True if this is `t` or lies below it.
  bool IsChildOf(const Transform& t) const;

  int childCount() const { return static_cast<int>(children_.size()); }
  /// Child `index` in sibling order; nullptr when out of range.
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& children() const { return children_; }
  /// Position among the parent's children (or the scene's roots).
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  /// The descendant at the relative path "a/b/c" (inactive ones included).
  Transform* Find(std::string_view path) const;
  /// Makes every child a root (keeping world placement).
  void DetachChildren();

  /// Moves by `v`, along the object's own axes by default.
  void Translate(Vector3 v, Space space = Space::Self);
  /// Rotates by Euler angles in degrees, about the own axes by default.
  void Rotate(Vector3 eulerDegrees, Space space = Space::Self);
  /// Rotates `angle` degrees about `axis` (own axes by default).
  void Rotate(Vector3 axis, float angle, Space space = Space::Self);
  /// Turns +Z towards the world point.
  void LookAt(Vector3 worldPoint, Vector3 worldUp = kUp);
  void LookAt(const Transform& target, Vector3 worldUp = kUp) { LookAt(target.position(), worldUp); }

  Vector3 TransformPoint(Vector3 p) const;
  Vector3 InverseTransformPoint(Vector3 p) const;
  /// Rotation only.
  Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
  Vector3 InverseTransformDirection(Vector3 d) const { return inverseRotation() * d; }
  /// Rotation and scale.
  Vector3 TransformVector(Vector3 v) const;
  Matrix4x4 localToWorldMatrix() const {
    Refresh();
    return world_;
  }
  /// The inverse of localToWorldMatrix, worked out once per world placement.
  const Matrix4x4& worldToLocalMatrix() const;
  /// Changes whenever the world placement may have changed, and never otherwise: a
  /// cache of anything derived from it is good while the stamp is the one it was built at.
  std::uint64_t worldStamp() const {
    Refresh();
    return worldStamp_;
  }
  /// Matrix of the local placement alone.
  Matrix4x4 localMatrix() const;

  /// The watcher told of every change of the world placement (nullptr: none). One per
  /// transform; whoever sets it chains any others behind it. A change is reported once
  /// until the world placement is read again (a stale transform is not marked twice), so
  /// a watcher reads the placement each time it is told.
  TransformWatcher* watcher() const { return watcher_; }
  void setWatcher(TransformWatcher* watcher) { watcher_ = watcher; }

 private:
  friend class Object;
  friend class World;
  /// A stale transform has stale descendants too, so marking stops early.
  void MarkStale() {
    if (!stale_) MarkSubtreeStale();
  }
  void MarkLocalChanged() { MarkStale(); }
  /// The inverse of the world rotation, worked out once per world placement.
  const Quaternion& inverseRotation() const;
  void MarkSubtreeStale();
  void Refresh() const {
    if (stale_) Recompute();
  }
  void Recompute() const;

  // Laid out with no gaps between members (the flag first, in the room the component's
  // own flags leave, then the floats): a level may hold a hundred thousand transforms.
  mutable bool stale_ = true;
  Vector3 localPosition_{0, 0, 0};
  Quaternion localRotation_{1, 0, 0, 0};
  Vector3 localScale_{1, 1, 1};
  mutable Quaternion worldRotation_{1, 0, 0, 0};
  mutable Vector3 worldScale_{1, 1, 1};
  Transform* parent_ = nullptr;
  TransformWatcher* watcher_ = nullptr;
  std::vector<Transform*> children_;
  mutable Matrix4x4 world_{1.0f};
  mutable std::uint64_t worldStamp_ = 0;
  // The inverses, kept while worldStamp_ is the one they were taken at (0: never, as no
  // placement has that stamp). A parent that stays put, such as a container of cars, is
  // then not inverted again for each child placed in world terms. Made on first use:
  // most transforms (a level's many static pieces) are never inverted. The local matrix
  // is not kept: it costs less to work out than a level's many transforms to carry.
  struct Inverses {
    std::uint64_t worldStamp = 0;
    Matrix4x4 world{1.0f};
    std::uint64_t rotationStamp = 0;
    Quaternion rotation{1, 0, 0, 0};
  };
  Inverses& inverses() const;
  mutable std::unique_ptr<Inverses> inverses_;
};

}  // namespace Engine
