#pragma once
// A part attached to an object. Everything placed on an object derives from
// Component; parts with callbacks derive from Behaviour. A component belongs to
// exactly one object for its whole life; the object (and through it the scene)
// owns it.
//
// Constructors of components must not touch the world: they also run when a
// scene file is checked or a template is built. Work belongs in Awake/OnEnable.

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
  ~Component() override = default;

  /// The object this component is attached to.
  Object& gameObject() const { return *object_; }
  /// The object's transform.
  Transform& transform() const;
  /// The object's name.
  const std::string& name() const;
  /// The object's tag.
  const std::string& tag() const;
  /// Whole, case-sensitive comparison with the object's tag.
  bool CompareTag(std::string_view tag) const;
  /// The reflection entry of this component's class.
  const TypeInfo& type() const { return *type_; }

  template <class T> T* GetComponent() const;
  template <class T> std::vector<T*> GetComponents() const;
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T> T* GetComponentInParent() const;

 private:
  friend class Object;
  friend class Lifecycle;
  friend class World;
  Object* object_ = nullptr;
  const TypeInfo* type_ = nullptr;
  bool destroyQueued_ = false;
};

}  // namespace Engine
