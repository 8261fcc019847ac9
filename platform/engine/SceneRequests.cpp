/*
 * Queues scene loads and unloads and carries them out against one World. A request is resolved to
 * a name or an error when it is made, but Execute reports that error only when its turn comes.
 * ProcessPending feeds the queue to Execute, which unloads directly or passes loads to Place;
 * LoadNow and LoadFromText reach Place without queueing. Place builds the objects first and
 * touches the loaded scenes only once that has succeeded.
 */
#include "platform/engine/SceneRequests.h"

#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneBuilder.h"
#include "platform/engine/World.h"

namespace Engine {

SceneRequests::SceneRequests(World& world) : world_(world) {}

const SceneList& SceneRequests::list() {
  // A failed read is cached as an empty list, so the error is logged once and the file is not
  // tried again.
  if (!list_) {
    std::string error;
    list_ = SceneList::Read(world_.config().contentDir, error);
    if (!list_) {
      Debug::LogError(error);
      list_ = SceneList();
    }
  }
  return *list_;
}

SceneRequests::Request SceneRequests::Resolve(std::string_view name, LoadSceneMode mode) {
  Request r;
  r.mode = mode;
  r.buildIndex = list().IndexOf(name);
  std::error_code ec;
  // A listed name skips the file check, so a missing file shows up only when Place builds it.
  // Unlisted names must be an existing file; the error_code overload makes a file system error
  // count as "not found" instead of throwing.
  if (r.buildIndex < 0 && (name.find('/') != std::string_view::npos || name.find("..") != std::string_view::npos ||
                           !std::filesystem::is_regular_file(list().FileOf(name), ec)))
    r.error = "scene \"" + std::string(name) + "\" is neither in the scene list nor in the scenes folder";
  else
    r.name = std::string(name);
  return r;
}

SceneRequests::Request SceneRequests::Resolve(int buildIndex, LoadSceneMode mode) {
  Request r;
  r.mode = mode;
  if (buildIndex < 0 || buildIndex >= list().size()) {
    r.error = "no scene with build index " + std::to_string(buildIndex) + " (the scene list has " +
              std::to_string(list().size()) + ")";
  } else {
    r.buildIndex = buildIndex;
    r.name = list().names()[static_cast<size_t>(buildIndex)];
  }
  return r;
}

AsyncOperation SceneRequests::RequestLoad(std::string_view name, LoadSceneMode mode) {
  queue_.push_back(Resolve(name, mode));
  return queue_.back().op;
}

AsyncOperation SceneRequests::RequestLoad(int buildIndex, LoadSceneMode mode) {
  queue_.push_back(Resolve(buildIndex, mode));
  return queue_.back().op;
}

AsyncOperation SceneRequests::RequestUnload(int sceneHandle) {
  Request r;
  r.unload = true;
  r.sceneHandle = sceneHandle;
  queue_.push_back(std::move(r));
  return queue_.back().op;
}

void SceneRequests::ProcessPending() {
  // Requests made by the callbacks of these loads wait for the next frame.
  size_t n = queue_.size();
  // With two requests queued, a third added by a callback stays for the next call, since n is
  // still 2. Each request is taken off the queue before it runs, so callbacks can append without
  // disturbing it. The empty check covers a callback that works off the queue itself.
  for (size_t i = 0; i < n && !queue_.empty(); ++i) {
    Request r = std::move(queue_.front());
    queue_.pop_front();
    Execute(r);
  }
}

bool SceneRequests::LoadNow(std::string_view name, LoadSceneMode mode) {
  Request r = Resolve(name, mode);
  return Execute(r);
}

// The given text replaces the file read, and the scene gets build index -1 even if the list has
// its name.
bool SceneRequests::LoadFromText(std::string_view text, std::string_view name, LoadSceneMode mode) {
  return Place(std::string(name), -1, std::string(name), text, mode, AsyncOperation());
}

bool SceneRequests::Execute(Request& r) {
  if (r.unload) {
    World::SceneRecord* s = world_.scene(r.sceneHandle);
    if (!s || !s->loaded) {
      Debug::LogWarning("cannot unload a scene that is not loaded");
      r.op.Complete(false);
      return false;
    }
    // At least one scene besides the persistent one must stay loaded: with only A and the
    // persistent scene open, others is 0 and unloading A is refused. Refused unloads do not count
    // in failures_.
    int others = 0;
    for (int h : world_.loadedScenes())
      if (h != r.sceneHandle && h != world_.persistentSceneIfAny()) ++others;
    if (others == 0 && r.sceneHandle != world_.persistentSceneIfAny()) {
      Debug::LogError("cannot unload \"" + s->name + "\": it is the only loaded scene");
      r.op.Complete(false);
      return false;
    }
    world_.UnloadSceneNow(r.sceneHandle);
    SceneManager::sceneUnloaded.Emit(Scene(r.sceneHandle));
    r.op.Complete(true);
    return true;
  }
  if (!r.error.empty()) {
    Debug::LogError(r.error);
    ++failures_;
    r.op.Complete(false);
    return false;
  }
  return Place(r.name, r.buildIndex, "scenes/" + r.name + ".json", std::nullopt, r.mode, r.op);
}

bool SceneRequests::Place(const std::string& name, int buildIndex, const std::string& label,
                          std::optional<std::string_view> text, LoadSceneMode mode, const AsyncOperation& op) {
  // Building comes before any unloading, so a faulty file leaves the current scenes as they were.
  std::vector<std::string> errors;
  auto roots = text ? SceneBuilder::Build(*text, label, false, errors)
                    : SceneBuilder::BuildFile(list().FileOf(name), label, false, errors);
  if (!roots) {
    for (auto& e : errors) Debug::LogError(e);
    ++failures_;
    op.Complete(false);
    return false;
  }
  // The old scenes close before the new one is added, so this loop cannot close the scene being
  // loaded.
  if (mode == LoadSceneMode::Single) {
    for (int h : world_.loadedScenes()) {
      if (h == world_.persistentSceneIfAny()) continue;
      world_.UnloadSceneNow(h);
      SceneManager::sceneUnloaded.Emit(Scene(h));
    }
  }
  int handle = world_.AddScene(name, buildIndex);
  World::SceneRecord* active = world_.scene(world_.activeSceneHandle());
  // Set before any handler runs, so objects that Awake or OnEnable create go to the right scene.
  // An additive load takes over only when no loaded scene is active.
  if (mode == LoadSceneMode::Single || !active || !active->loaded) world_.setActiveSceneHandle(handle);
  // All roots join the scene before the first is activated, so handlers of an early root run with
  // the later ones already in place. The Ref copies below let the loop skip a root that an earlier
  // handler destroyed.
  for (Object* r : *roots) {
    world_.SetSceneOfHierarchy(*r, handle);
    world_.AddRoot(*r);
  }
  // All creation and enable handlers of the scene, in hierarchy order.
  std::vector<Ref<Object>> placed(roots->begin(), roots->end());
  for (auto& r : placed)
    if (r && r->activeInHierarchy()) world_.lifecycle().ActivateHierarchy(*r);
  SceneManager::sceneLoaded.Emit(Scene(handle), mode);
  op.Complete(true);
  return true;
}

}  // namespace Engine
