/*
 * Clones an object with its children and components in two passes, then places the clone. The
 * first pass creates the copies and records original-to-copy pairs in a map; the second copies the
 * component fields with a context that looks references up in that map. The copy is renamed and
 * posed before it joins a parent or the active scene.
 */
#include <functional>

#include "platform/engine/Copy.h"
#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/World.h"

namespace Engine {

namespace detail {
namespace {

class MapContext : public FieldCopyContext {
 public:
  explicit MapContext(const CopyMap& map) : map_(map) {}
  Trackable* Remap(Trackable* original) const override {
    auto it = map_.find(original);
    // A pointer not in the map, null included, comes back unchanged, so references out of the
    // hierarchy stay shared.
    return it == map_.end() ? original : it->second;
  }

 private:
  const CopyMap& map_;
};

Object* CopyObjects(const Object& src, Transform* parent, CopyMap& map, World& w) {
  Object* dst = w.NewObject(src.name(), 0);
  dst->setTag(src.tag());
  dst->setLayer(src.layer());
  Transform& t = dst->transform();
  t.setLocalPosition(src.transform().localPosition());
  t.setLocalRotation(src.transform().localRotation());
  t.setLocalScale(src.transform().localScale());
  if (parent) t.SetParent(parent, false);
  dst->SetActive(src.activeSelf());
  map[&src] = dst;
  map[&src.transform()] = &t;
  // Index 0 is skipped: the transform came with the new object and was set above.
  for (size_t i = 1; i < src.components().size(); ++i) {
    const Component& c = *src.components()[i];
    Component* copy = dst->AddComponent(c.type());
    // Without a map entry, its fields are not copied and references to it keep naming the
    // original.
    if (!copy) continue;
    if (auto* b = AsBehaviour(&c)) static_cast<Behaviour*>(copy)->setEnabled(b->enabled());
    map[&c] = copy;
  }
  for (Transform* child : src.transform().children()) CopyObjects(child->gameObject(), &t, map, w);
  return dst;
}

}  // namespace

Object* CopyHierarchy(const Object& original, CopyMap& map) {
  World& w = World::Require();
  Object* root = CopyObjects(original, nullptr, map, w);
  // Fields wait until the map is complete, since one may refer to an object created later in the
  // walk.
  MapContext ctx(map);
  for (auto& [from, to] : map) {
    auto* src = dynamic_cast<const Component*>(from);
    // Objects share the map but have no fields to copy here; transforms already have their values.
    if (!src || dynamic_cast<const Transform*>(src)) continue;
    auto* dst = static_cast<Component*>(to);
    for (const FieldInfo* f : src->type().AllFields()) f->copy(*src, *dst, ctx);
  }
  return root;
}

}  // namespace detail

namespace {
// With `world` set, the pose is turned into the parent's space first: under an unrotated, unscaled
// parent at x = 10, a position of x = 12 becomes local x = 2.
Object* Place(Object* copy, Transform* parent, bool world, Vector3 position, Quaternion rotation) {
  World& w = World::Require();
  if (world) {
    Transform& t = copy->transform();
    t.setLocalPosition(parent ? parent->InverseTransformPoint(position) : position);
    t.setLocalRotation(parent ? glm::inverse(parent->rotation()) * rotation : rotation);
  }
  // Moving the finished copy into the scene runs its creation handlers.
  if (parent) copy->transform().SetParent(parent, false);
  else w.MoveToScene(*copy, w.EnsureActiveScene());
  return copy;
}
}  // namespace

Object* Instantiate(const Object& original, Transform* parent) {
  detail::CopyMap map;
  Object* copy = detail::CopyHierarchy(original, map);
  // Named before Place, so creation handlers see the final name.
  copy->setName(original.name() + "(Clone)");
  return Place(copy, parent, false, {}, {});
}

Object* Instantiate(const Object& original, Vector3 position, Quaternion rotation, Transform* parent) {
  detail::CopyMap map;
  Object* copy = detail::CopyHierarchy(original, map);
  copy->setName(original.name() + "(Clone)");
  return Place(copy, parent, true, position, rotation);
}

namespace detail {
Component* InstantiateComponentOwner(const Component& original, Transform* parent) {
  CopyMap map;
  Object* copy = CopyHierarchy(original.gameObject(), map);
  copy->setName(original.gameObject().name() + "(Clone)");
  Place(copy, parent, false, {}, {});
  auto it = map.find(&original);
  // Null when the component could not be added to the copy.
  return it == map.end() ? nullptr : static_cast<Component*>(it->second);
}
}  // namespace detail

}  // namespace Engine
