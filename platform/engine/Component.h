#pragma once
// A part attached to an object. Everything placed on an object derives from
// Component; parts with callbacks derive from Behaviour. A component belongs to
// exactly one object for its whole life; the object (and through it the scene)
// owns it.
//
// Constructors of components must not touch the world: they also run when a
// scene file is checked or a template is built. Work belongs in Awake/OnEnable.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Ref.h"

namespace Engine {

class Object;
class Transform;
struct TypeInfo;

class Component : public Trackable {
 public:
  Component() = default;
  ~Component() override { ++layoutStamp_; }

  /// The object this component is attached to.
  Object& gameObject() const { return *object_; }
  /// The object's transform.
  Transform& transform() const { return *transform_; }
  /// The object's name.
  const std::string& name() const;
  /// The object's tag.
  const std::string& tag() const;
  /// Whole, case-sensitive comparison with the object's tag.
  bool CompareTag(std::string_view tag) const;
  /// The reflection entry of this component's class.
  const TypeInfo& type() const { return *type_; }
  /// True for behaviours, the components with callbacks (see AsBehaviour).
  bool isBehaviour() const { return isBehaviour_; }

  template <class T> T* GetComponent() const;
  template <class T> std::vector<T*> GetComponents() const;
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T> T* GetComponentInParent() const;

  /// Changes whenever a component is added to or removed from any object, or any
  /// transform changes parent: the answer of a component search (GetComponentInParent
  /// and the like) holds while the stamp is the one it was found at.
  static std::uint64_t layoutStamp() { return layoutStamp_; }

 protected:
  struct BehaviourTag {};
  /// Behaviour's own constructor.
  explicit Component(BehaviourTag) : isBehaviour_(true) {}

 private:
  friend class Object;
  friend class Lifecycle;
  friend class World;
  friend class Transform;
  // One count for all objects (a world and its objects live on one thread).
  static inline thread_local std::uint64_t layoutStamp_ = 0;
  Object* object_ = nullptr;
  Transform* transform_ = nullptr;  // the object's, kept here so the hot lookup stays inline
  const TypeInfo* type_ = nullptr;
  bool destroyQueued_ = false;
  bool isBehaviour_ = false;
};

}  // namespace Engine
