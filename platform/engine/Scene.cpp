/*
 * Answers each scene query by looking the handle up in the current world; without a world or
 * record, the answer is empty.
 */
#include "platform/engine/Scene.h"

#include "platform/engine/World.h"

namespace Engine {

namespace {
const World::SceneRecord* Record(int handle) {
  World* w = World::Current();
  return w && handle ? w->scene(handle) : nullptr;
}
// name() returns a reference, so its empty answer needs a string that outlives the call.
const std::string kNoName;
}  // namespace

int Scene::buildIndex() const {
  auto* r = Record(handle_);
  return r && r->loaded ? r->buildIndex : -1;
}
const std::string& Scene::name() const {
  auto* r = Record(handle_);
  return r ? r->name : kNoName;
}
bool Scene::isLoaded() const {
  auto* r = Record(handle_);
  return r && r->loaded;
}
std::vector<Object*> Scene::GetRootObjects() const {
  auto* r = Record(handle_);
  return r && r->loaded ? r->roots : std::vector<Object*>{};
}
int Scene::rootCount() const {
  auto* r = Record(handle_);
  return r && r->loaded ? static_cast<int>(r->roots.size()) : 0;
}

}  // namespace Engine
