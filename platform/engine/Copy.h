#pragma once
// Copying a hierarchy with its components and registered fields, the work
// behind Instantiate and prefab instances in level data.

#include <unordered_map>

namespace Engine {

class Object;
class Trackable;

namespace detail {
/// Every original object and component of a copy mapped to its counterpart.
using CopyMap = std::unordered_map<const Trackable*, Trackable*>;
/// Copies `original` and its hierarchy as a template (no scene, no
/// callbacks); references inside the copied hierarchy are remapped.
Object* CopyHierarchy(const Object& original, CopyMap& map);
}  // namespace detail

}  // namespace Engine
