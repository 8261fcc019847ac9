#pragma once
// Scene objects: name, tag, layer, active flag, a Transform and an ordered list
// of components. The scene owns every object; hold Ref<Object> across frames.
//
// Destruction is deferred: Destroy() marks the object and it disappears at the
// end of the frame (Refs to it stay true until then). Objects created during a
// frame get their Awake/OnEnable at once and their Start before that frame's
// LateUpdate.

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"

namespace Engine {

class Object final : public Trackable {
 public:
  ~Object() override;

  /// A new active object in the active scene, or under `parent` (in its scene).
  static Object* Create(std::string name = "New Object", Transform* parent = nullptr);
  /// The first active object named `name`; a name with '/' is a path from a
  /// root ("Level/Player/Body"). nullptr when none.
  static Object* Find(std::string_view name);
  /// The first active object whose tag is exactly `tag`.
  static Object* FindWithTag(std::string_view tag);
  /// Every active object whose tag is exactly `tag`, in hierarchy order.
  static std::vector<Object*> FindGameObjectsWithTag(std::string_view tag);

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  /// The tag, "Untagged" unless set.
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  /// Whole, case-sensitive comparison.
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  /// Layer number, 0..31.
  int layer() const { return layer_; }
  void setLayer(int layer) { layer_ = layer; }

  /// The object's own active flag.
  bool activeSelf() const { return activeSelf_; }
  /// Active itself and every parent active.
  bool activeInHierarchy() const { return activeInHierarchy_; }
  /// Sets the own flag; callbacks of objects whose activity changes run now.
  void SetActive(bool active);

  Transform& transform() const { return *transform_; }
  /// The scene this object belongs to (invalid for templates).
  Scene scene() const { return Scene(sceneHandle_); }
  /// True for prefab templates and objects being built from level data: they
  /// belong to no scene and get no callbacks.
  bool isTemplate() const { return sceneHandle_ == 0; }

  /// Adds a component; on an active object in a scene its Awake/OnEnable run now.
  template <class T>
  T* AddComponent() {
    static_assert(std::is_base_of_v<Component, T>);
    return static_cast<T*>(AddComponentOfType(typeid(T), &MakeComponent<T>));
  }
  /// Adds a component of a registered type by its factory (level data, copies).
  Component* AddComponent(const TypeInfo& type);

  template <class T> T* GetComponent() const;
  template <class T> std::vector<T*> GetComponents() const;
  /// This object or a descendant; inactive ones only with includeInactive.
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  /// This object or an ancestor.
  template <class T> T* GetComponentInParent() const;
  /// Every component in order, the Transform first.
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class World;
  friend class Lifecycle;
  friend class Transform;
  friend class SceneBuilder;
  template <class T>
  static Component* MakeComponent() { return new T(); }
  explicit Object(std::string name);
  Component* AddComponentOfType(std::type_index type, Component* (*factory)());
  Component* Attach(std::unique_ptr<Component> component, const TypeInfo& type);
  void VisitDepthFirst(bool includeInactive, const std::function<bool(Object&)>& visit) const;

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;  // own flag and every parent's
  bool destroyQueued_ = false;
  bool removed_ = false;           // being taken apart at the end of the frame
  int sceneHandle_ = 0;            // 0: a template, in no scene
  size_t storeIndex_ = 0;          // slot in the world's object store
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
};

/// A copy of `original` and its whole hierarchy with every component and
/// registered field. References inside the copied hierarchy point to the copy,
/// outside ones are kept. With a parent the template's placement becomes local
/// to it. Awake/OnEnable of an active copy run before this returns.
Object* Instantiate(const Object& original, Transform* parent = nullptr);
/// As above with a world position and rotation.
Object* Instantiate(const Object& original, Vector3 position, Quaternion rotation, Transform* parent = nullptr);
/// Copies the component's whole object and returns the copy's matching component.
template <class T>
T* Instantiate(const T& original, Transform* parent = nullptr);

/// Removes an object (with its children) or a component at the end of the
/// frame, or at the end of the first frame `delay` seconds of game time later.
void Destroy(Object* object, float delay = 0);
void Destroy(Component* component, float delay = 0);
/// Moves a root object and its hierarchy to the scene that survives loads.
void DontDestroyOnLoad(Object* object);

/// The first component of type T on an active object, or nullptr.
template <class T> T* FindObjectOfType(bool includeInactive = false);
/// Every component of type T on active objects, in hierarchy order.
template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false);

namespace detail {
/// Walks every object of every loaded scene, depth first in sibling order;
/// stops when `visit` returns false.
void VisitSceneObjects(bool includeInactive, const std::function<bool(Object&)>& visit);
Component* InstantiateComponentOwner(const Component& original, Transform* parent);
}  // namespace detail

// ---- templates ----

template <class T>
T* Object::GetComponent() const {
  if constexpr (std::is_same_v<T, Transform>) {
    return transform_;
  } else {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
}

template <class T>
std::vector<T*> Object::GetComponents() const {
  std::vector<T*> out;
  for (auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  return out;
}

template <class T>
T* Object::GetComponentInChildren(bool includeInactive) const {
  T* found = nullptr;
  VisitDepthFirst(includeInactive, [&](Object& o) {
    found = o.GetComponent<T>();
    return found == nullptr;
  });
  return found;
}

template <class T>
std::vector<T*> Object::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  VisitDepthFirst(includeInactive, [&](Object& o) {
    for (auto* t : o.GetComponents<T>()) out.push_back(t);
    return true;
  });
  return out;
}

template <class T>
T* Object::GetComponentInParent() const {
  for (const Transform* t = transform_; t; t = t->parent())
    if (auto* c = t->gameObject().GetComponent<T>()) return c;
  return nullptr;
}

template <class T> T* Component::GetComponent() const { return object_->GetComponent<T>(); }
template <class T> std::vector<T*> Component::GetComponents() const { return object_->GetComponents<T>(); }
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
  return object_->GetComponentInChildren<T>(includeInactive);
}
template <class T> std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
  return object_->GetComponentsInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent() const { return object_->GetComponentInParent<T>(); }

template <class T>
T* Instantiate(const T& original, Transform* parent) {
  if constexpr (std::is_same_v<T, Object>) {
    return Instantiate(static_cast<const Object&>(original), parent);
  } else {
    return static_cast<T*>(detail::InstantiateComponentOwner(original, parent));
  }
}

template <class T>
T* FindObjectOfType(bool includeInactive) {
  T* found = nullptr;
  detail::VisitSceneObjects(includeInactive, [&](Object& o) {
    found = o.GetComponent<T>();
    return found == nullptr;
  });
  return found;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive) {
  std::vector<T*> out;
  detail::VisitSceneObjects(includeInactive, [&](Object& o) {
    for (auto* t : o.GetComponents<T>()) out.push_back(t);
    return true;
  });
  return out;
}

}  // namespace Engine
