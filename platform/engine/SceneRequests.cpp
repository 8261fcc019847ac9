/*
 * Queues scene loads and unloads and carries them out against one world. A request is resolved to
 * a name and build index, or to an error text, when it is made; ProcessPending later passes it to
 * Execute, which unloads a scene or has Place build and activate one. LoadNow and LoadFromText
 * skip the queue but end in the same Place. Failures are logged, complete the request's operation
 * as unsuccessful, and for loads are either announced or counted in failures_.
 */
#include "platform/engine/SceneRequests.h"

#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneBuilder.h"
#include "platform/engine/World.h"

namespace Engine {

SceneRequests::SceneRequests(World& world) : world_(world) {}

const SceneList& SceneRequests::list() {
  // Read on first use and kept even when reading failed, so the error is logged once and later
  // calls see an empty list.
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
  // A listed name is accepted without looking for its file; if that is missing, the load fails
  // later in Place. An unlisted name must be free of '/' and ".." and have a file, and it keeps
  // build index -1. The `ec` form makes a file system error count as no file instead of throwing.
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

AsyncOperation SceneRequests::RequestLoadOrStay(int buildIndex) {
  Request r = Resolve(buildIndex, LoadSceneMode::Single);
  r.stayOnFailure = true;
  queue_.push_back(std::move(r));
  return queue_.back().op;
}

AsyncOperation SceneRequests::RequestLoadFirstOf(const std::vector<int>& buildIndices) {
  // Index -1 never resolves, so an empty list becomes a request that fails with a logged error
  // when its turn comes.
  if (buildIndices.empty()) return RequestLoad(-1, LoadSceneMode::Single);
  Request r = Resolve(buildIndices.front(), LoadSceneMode::Single);
  // For {3, 1, 2} the request is for scene 3, with 1 and 2 left as fallbacks.
  r.fallbacks.assign(buildIndices.begin() + 1, buildIndices.end());
  queue_.push_back(std::move(r));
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
  for (size_t i = 0; i < n && !queue_.empty(); ++i) {
    // Taken out of the queue before it runs, because callbacks inside Execute may add requests to
    // the queue.
    Request r = std::move(queue_.front());
    queue_.pop_front();
    Execute(r);
  }
}

bool SceneRequests::LoadNow(std::string_view name, LoadSceneMode mode) {
  Request r = Resolve(name, mode);
  return Execute(r);
}

bool SceneRequests::LoadFromText(std::string_view text, std::string_view name, LoadSceneMode mode) {
  std::vector<std::string> errors;
  // Nobody waits on this load, so Place gets a throwaway operation to complete.
  if (Place(std::string(name), -1, std::string(name), text, mode, AsyncOperation(), errors)) return true;
  for (auto& e : errors) Debug::LogError(e);
  ++failures_;
  return false;
}

bool SceneRequests::Execute(Request& r) {
  if (r.unload) {
    World::SceneRecord* s = world_.scene(r.sceneHandle);
    if (!s || !s->loaded) {
      Debug::LogWarning("cannot unload a scene that is not loaded");
      r.op.Complete(false);
      return false;
    }
    // An ordinary scene may close only if another ordinary one stays loaded. With the persistent
    // scene and one level loaded, `others` is 0 for the level, and the unload is refused.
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
  std::vector<std::string> errors;
  if (r.error.empty() && Place(r.name, r.buildIndex, "scenes/" + r.name + ".json", std::nullopt, r.mode, r.op, errors))
    return true;
  if (!r.error.empty()) errors.insert(errors.begin(), r.error);
  // The next candidate that loads stands in, with one line for the one that did not.
  for (int candidate : r.fallbacks) {
    Request next = Resolve(candidate, r.mode);
    std::vector<std::string> nextErrors;
    if (!next.error.empty() ||
        !Place(next.name, next.buildIndex, "scenes/" + next.name + ".json", std::nullopt, r.mode, r.op, nextErrors))
      continue;
    Debug::LogError(Describe(r) + " cannot be loaded (" + (errors.empty() ? std::string("no reason given") : errors[0]) +
                    "); loaded scene " + std::to_string(next.buildIndex) + " \"" + next.name + "\" instead");
    // Place has already completed r.op as successful, so the requester sees success although
    // another scene came up.
    return true;
  }
  for (auto& e : errors) Debug::LogError(e);
  Failed(r);
  r.op.Complete(false);
  return false;
}

std::string SceneRequests::Describe(const Request& r) {
  if (r.buildIndex < 0) return "scene \"" + r.name + "\"";
  return "scene " + std::to_string(r.buildIndex) + " \"" + r.name + "\"";
}

void SceneRequests::Failed(const Request& r) {
  // A load that may fail keeps the player in the scene in play; any other
  // leaves nothing to play (the run ends).
  World::SceneRecord* active = world_.scene(world_.activeSceneHandle());
  // The persistent scene does not count as play: while it is the active one, a failed load-or-stay
  // is added to failures_ like any other failed load.
  const bool inPlay = active && active->loaded && world_.activeSceneHandle() != world_.persistentSceneIfAny();
  if (r.stayOnFailure && inPlay) {
    SceneManager::sceneLoadFailed.Emit(r.name.empty() ? Describe(r) : r.name);
    return;
  }
  ++failures_;
}

// Builds the new scene before closing old ones, so a faulty file returns false with the world's
// scenes untouched. After that come the unloads for Single, the new scene's record, its roots,
// their activation, and last sceneLoaded and the operation's completion. `text`, when given, is
// used instead of the scene's file.
bool SceneRequests::Place(const std::string& name, int buildIndex, const std::string& label,
                          std::optional<std::string_view> text, LoadSceneMode mode, const AsyncOperation& op,
                          std::vector<std::string>& errors) {
  auto roots = text ? SceneBuilder::Build(*text, label, false, errors)
                    : SceneBuilder::BuildFile(list().FileOf(name), label, false, errors);
  if (!roots) return false;
  if (mode == LoadSceneMode::Single) {
    for (int h : world_.loadedScenes()) {
      if (h == world_.persistentSceneIfAny()) continue;
      world_.UnloadSceneNow(h);
      SceneManager::sceneUnloaded.Emit(Scene(h));
    }
  }
  int handle = world_.AddScene(name, buildIndex);
  World::SceneRecord* active = world_.scene(world_.activeSceneHandle());
  // An additive load becomes the active scene only when no loaded scene is active.
  if (mode == LoadSceneMode::Single || !active || !active->loaded) world_.setActiveSceneHandle(handle);
  // Every root joins the world before the first activation below, so a handler of the first root
  // runs with the last one already in place.
  for (Object* r : *roots) {
    world_.SetSceneOfHierarchy(*r, handle);
    world_.AddRoot(*r);
  }
  // All creation and enable handlers of the scene, in hierarchy order.
  std::vector<Ref<Object>> placed(roots->begin(), roots->end());
  // A handler may destroy or deactivate a later root, so each one is tested again just before its
  // turn.
  for (auto& r : placed)
    if (r && r->activeInHierarchy()) world_.lifecycle().ActivateHierarchy(*r);
  SceneManager::sceneLoaded.Emit(Scene(handle), mode);
  op.Complete(true);
  return true;
}

}  // namespace Engine
