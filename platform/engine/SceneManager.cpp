/*
 * Static front for the scene operations of the current world. Loads and unloads are only queued in
 * that world's SceneRequests, while queries and the choice of active scene act on the world at
 * once. The persistent scene is left out of lookups, counts and positions.
 */
#include "platform/engine/SceneManager.h"

#include "platform/engine/SceneRequests.h"
#include "platform/engine/World.h"

namespace Engine {

namespace {
SceneRequests& Requests() { return World::Require().Get<SceneRequests>(); }

// Returns the handle of the first loaded scene that `match` accepts, or 0 when none does. If one
// scene is loaded twice, the earlier entry of loadedScenes() is found.
int LoadedHandle(const std::function<bool(const World::SceneRecord&)>& match) {
  World& w = World::Require();
  for (int h : w.loadedScenes())
    if (const auto* s = w.scene(h); s && h != w.persistentSceneIfAny() && match(*s)) return h;
  return 0;
}
}  // namespace

void SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) { Requests().RequestLoad(buildIndex, mode); }
void SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) { Requests().RequestLoad(name, mode); }
void SceneManager::LoadSceneOrStay(int buildIndex) { Requests().RequestLoadOrStay(buildIndex); }
void SceneManager::LoadFirstOf(const std::vector<int>& buildIndices) { Requests().RequestLoadFirstOf(buildIndices); }
AsyncOperation SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
  return Requests().RequestLoad(buildIndex, mode);
}
AsyncOperation SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
  return Requests().RequestLoad(name, mode);
}
// The lookup happens at the call, not when the queue is worked off: a scene whose load is still
// queued is not found, and handle 0 is queued for unloading instead.
AsyncOperation SceneManager::UnloadSceneAsync(int buildIndex) { return UnloadSceneAsync(GetSceneByBuildIndex(buildIndex)); }
AsyncOperation SceneManager::UnloadSceneAsync(std::string_view name) { return UnloadSceneAsync(GetSceneByName(name)); }
AsyncOperation SceneManager::UnloadSceneAsync(Scene scene) { return Requests().RequestUnload(scene.handle()); }

Scene SceneManager::GetActiveScene() { return Scene(World::Require().activeSceneHandle()); }

bool SceneManager::SetActiveScene(Scene scene) {
  if (!scene.isLoaded()) return false;
  World::Require().setActiveSceneHandle(scene.handle());
  return true;
}

Scene SceneManager::GetSceneByName(std::string_view name) {
  return Scene(LoadedHandle([&](const World::SceneRecord& s) { return s.name == name; }));
}

Scene SceneManager::GetSceneByBuildIndex(int buildIndex) {
  return Scene(LoadedHandle([&](const World::SceneRecord& s) { return s.buildIndex == buildIndex; }));
}

int SceneManager::sceneCount() {
  World& w = World::Require();
  int n = 0;
  // The comparison adds 1 for an ordinary scene and 0 for the persistent one.
  for (int h : w.loadedScenes()) n += h != w.persistentSceneIfAny();
  return n;
}

Scene SceneManager::GetSceneAt(int index) {
  World& w = World::Require();
  int i = 0;
  for (int h : w.loadedScenes()) {
    if (h == w.persistentSceneIfAny()) continue;
    // `i` moves on only for ordinary scenes: with handles 5 (persistent), 6 and 7, index 1 gives
    // 7. A negative or too large index falls through to an empty Scene.
    if (i++ == index) return Scene(h);
  }
  return Scene();
}

int SceneManager::sceneCountInBuildSettings() { return Requests().list().size(); }

std::string SceneManager::NameOfBuildIndex(int buildIndex) {
  const SceneList& l = Requests().list();
  return buildIndex >= 0 && buildIndex < l.size() ? l.names()[static_cast<size_t>(buildIndex)] : std::string();
}

}  // namespace Engine
