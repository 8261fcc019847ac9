/*
 * Builds scene objects and their component lists, searches the loaded scenes, and hands activity
 * changes and removals to the world. Create gives an object its place among the roots or under a
 * parent; Attach is where both ways of adding a component meet. The searches by tag and by plain
 * name share one depth-first walk with a stop flag. An object with scene handle 0 still has its
 * flags and components kept up to date but gets no activation calls.
 */
#include "platform/engine/Object.h"

#include <functional>

#include "platform/engine/Log.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/World.h"

namespace Engine {

// The Transform is wired by hand because Attach refuses one. It goes in first, so it is the first
// component and the last one destroyed.
Object::Object(std::string name) : name_(std::move(name)) {
  auto t = std::make_unique<Transform>();
  t->object_ = this;
  t->transform_ = t.get();
  t->type_ = &TypeRegistry::InfoFor<Transform>();
  transform_ = t.get();
  components_.push_back(std::move(t));
}

Object::~Object() {
  // Components go last to first, so later parts never outlive what they sit on.
  while (!components_.empty()) components_.pop_back();
}

Object* Object::Create(std::string name, Transform* parent) {
  World& w = World::Require();
  int scene = parent ? parent->gameObject().sceneHandle_ : w.EnsureActiveScene();
  Object* o = w.NewObject(std::move(name), scene);
  if (parent) {
    o->transform_->parent_ = parent;
    parent->children_.push_back(o->transform_);
    ++Component::layoutStamp_;
    // The new object's own flag starts true, so its effective state is simply the parent's.
    o->activeInHierarchy_ = parent->gameObject().activeInHierarchy_;
  } else {
    w.AddRoot(*o);
  }
  return o;
}

namespace {
// Parents come before their children. An inactive object cuts off its whole subtree, since nothing
// below it can be active, and go is shared by the recursion so that one refusal ends every level.
void Visit(const Object& o, bool includeInactive, const std::function<bool(Object&)>& visit, bool& go) {
  if (!go) return;
  if (!includeInactive && !o.activeInHierarchy()) return;
  if (!visit(const_cast<Object&>(o))) {
    go = false;
    return;
  }
  for (Transform* c : o.transform().children()) {
    Visit(c->gameObject(), includeInactive, visit, go);
    if (!go) return;
  }
}
}  // namespace

void Object::VisitDepthFirst(bool includeInactive, const std::function<bool(Object&)>& visit) const {
  bool go = true;
  Visit(*this, includeInactive, visit, go);
}

namespace detail {
void VisitSceneObjects(bool includeInactive, const std::function<bool(Object&)>& visit) {
  World* w = World::Current();
  if (!w) return;
  bool go = true;
  for (int handle : w->loadedScenes()) {
    const World::SceneRecord* s = w->scene(handle);
    if (!s) continue;
    // Walks a copy of the root list, so a visitor that adds or moves a root does not invalidate
    // this loop.
    std::vector<Object*> roots = s->roots;
    for (Object* r : roots) {
      Visit(*r, includeInactive, visit, go);
      if (!go) return;
    }
  }
}
}  // namespace detail

Object* Object::Find(std::string_view name) {
  if (name.find('/') != std::string_view::npos) {
    std::string_view path = name;
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    // "/Level/Player/Body" gives root "Level" and rest "Player/Body". Without a further slash,
    // rest must be made empty explicitly: npos + 1 wraps to 0, and substr would return the whole
    // path.
    std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    Object* found = nullptr;
    World* w = World::Current();
    if (!w) return nullptr;
    for (int handle : w->loadedScenes()) {
      for (Object* r : w->scene(handle)->roots) {
        if (r->name() != rootName) continue;
        // Roots may share a name, so a miss or an inactive hit under one moves on to the next.
        Transform* t = rest.empty() ? &r->transform() : r->transform().Find(rest);
        if (t && t->gameObject().activeInHierarchy()) return &t->gameObject();
      }
    }
    return found;
  }
  Object* found = nullptr;
  detail::VisitSceneObjects(false, [&](Object& o) {
    if (o.name() == name) found = &o;
    return found == nullptr;
  });
  return found;
}

Object* Object::FindWithTag(std::string_view tag) {
  Object* found = nullptr;
  detail::VisitSceneObjects(false, [&](Object& o) {
    if (o.CompareTag(tag)) found = &o;
    return found == nullptr;
  });
  return found;
}

std::vector<Object*> Object::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<Object*> out;
  detail::VisitSceneObjects(false, [&](Object& o) {
    if (o.CompareTag(tag)) out.push_back(&o);
    return true;
  });
  return out;
}

void Object::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  Transform* p = transform_->parent();
  // Under an inactive parent, switching on leaves now false: only the own flag is stored, and it
  // takes effect when a later pass from the parent reaches this object.
  bool now = active && (!p || p->gameObject().activeInHierarchy_);
  if (now == activeInHierarchy_) return;
  // Every flag of the subtree first, then the callbacks, so each callback sees
  // the final state.
  std::function<void(Object&, bool)> set = [&](Object& o, bool parentActive) {
    o.activeInHierarchy_ = o.activeSelf_ && parentActive;
    for (Transform* c : o.transform_->children_) set(c->gameObject(), o.activeInHierarchy_);
  };
  set(*this, !p || p->gameObject().activeInHierarchy_);
  if (sceneHandle_ == 0) return;
  World& w = World::Require();
  if (now) w.lifecycle().ActivateHierarchy(*this);
  else w.lifecycle().DeactivateHierarchy(*this);
}

Component* Object::AddComponentOfType(std::type_index type, Component* (*factory)()) {
  return Attach(std::unique_ptr<Component>(factory()), TypeRegistry::InfoFor(type, factory));
}

Component* Object::AddComponent(const TypeInfo& type) {
  if (!type.create) {
    Debug::LogError("cannot add a component of type " + type.name + ": it cannot be made from level data");
    return nullptr;
  }
  return Attach(std::unique_ptr<Component>(type.create()), type);
}

Component* Object::Attach(std::unique_ptr<Component> component, const TypeInfo& type) {
  // The object and its components all point at one Transform, so a second is refused; the rejected
  // component is freed on return.
  if (dynamic_cast<Transform*>(component.get())) {
    Debug::LogError("object \"" + name_ + "\" already has its Transform");
    return nullptr;
  }
  Component* c = component.get();
  // These links are set before Activate, whose callbacks may already use them. Only the address of
  // type is kept, so it must outlive the component.
  c->object_ = this;
  c->transform_ = transform_;
  c->type_ = &type;
  components_.push_back(std::move(component));
  ++Component::layoutStamp_;
  if (auto* b = AsBehaviour(c); b && sceneHandle_ != 0 && activeInHierarchy_)
    World::Require().lifecycle().Activate(*b);
  return c;
}

void Destroy(Object* object, float delay) {
  if (!object) return;
  World::Require().QueueDestroy(*object, delay);
}

void Destroy(Component* component, float delay) {
  if (!component) return;
  // The object's transform_ and that of its other components point here, so removing it alone
  // would leave them dangling.
  if (dynamic_cast<Transform*>(component)) {
    Debug::LogError("a Transform cannot be removed from its object; destroy the object instead");
    return;
  }
  World::Require().QueueDestroy(*component, delay);
}

void DontDestroyOnLoad(Object* object) {
  if (!object) return;
  if (object->transform().parent()) {
    Debug::LogWarning("DontDestroyOnLoad only works for root objects: \"" + object->name() + "\" has a parent");
    return;
  }
  World& w = World::Require();
  if (object->isTemplate()) return;
  w.MoveToScene(*object, w.persistentSceneHandle());
}

}  // namespace Engine
