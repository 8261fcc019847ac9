/*
 * Runs a game world: Step drives one frame in a fixed order, through scene requests, behaviour
 * callbacks, systems and queued destruction, and the rest keeps the objects, scenes and services
 * the frame works on. One flat store owns the objects, while scene root lists and parent links
 * only point into it, so a hierarchy is unhooked before it is freed. Scenes are looked up by
 * integer handle, and 0 stands for no scene. Callbacks can re-enter the world, so the loops around
 * them use copies, references that can turn null, or indices.
 */
#include "platform/engine/World.h"

#include <utility>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <functional>

#include "platform/engine/Guard.h"
#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "platform/engine/PrefsStore.h"
#include "platform/engine/SceneRequests.h"

namespace Engine {

World* World::current_ = nullptr;


namespace detail {
// The counter is shared by the whole process and ServiceIndex<T> asks once per type, so a type has
// the same slot number in each world while the instances stay separate in services_.
size_t NextServiceIndex() {
  static std::atomic<size_t> next{0};
  return next++;
}
void MissingService(const char* typeName) {
  std::fprintf(stderr, "fatal: no implementation was provided for %s\n", typeName);
  std::abort();
}
}  // namespace detail

World::World(WorldConfig config) : config_(std::move(config)) {
  // Remembering the outer world lets worlds nest: the destructor makes it current again.
  previous_ = current_;
  current_ = this;
  activeScene_ = AddScene("Untitled", -1);
}

World::~World() {
  TearDown();
  current_ = previous_;
}

World& World::Require() {
  if (!current_) {
    std::fprintf(stderr, "fatal: the engine was used with no world alive\n");
    std::abort();
  }
  return *current_;
}

// ---- frame ----

void World::Step(double realSeconds) {
  // Callbacks reach the engine through the current world, so a world stepped while another is
  // current takes its place for the frame and hands it back at the end.
  World* outer = current_;
  current_ = this;
  clock_.BeginFrame(realSeconds);

  // 1. Scene loads and unloads requested in the previous frame.
  if (auto* requests = Find<SceneRequests>()) requests->ProcessPending();

  // 2. Start before anything else of the frame.
  lifecycle_.RunPendingStarts();

  // 3. Fixed ticks.
  while (clock_.NextTickDue()) {
    clock_.BeginTick();
    lifecycle_.Run(FrameCallback::FixedUpdate);
    RunSystems(SystemPhase::FixedTick);
    clock_.EndTick();
  }

  // 4. Input, per-frame rules.
  RunSystems(SystemPhase::SamplingInput);
  lifecycle_.Run(FrameCallback::Update);

  // 5. Due delayed calls and timed sequences.
  scheduler_.RunDue();

  // 6. Starts of behaviours enabled during this frame; tweens, animators, audio.
  lifecycle_.RunPendingStarts();
  RunSystems(SystemPhase::AfterUpdate);

  // 7. After-all-updates rules.
  lifecycle_.Run(FrameCallback::LateUpdate);
  RunSystems(SystemPhase::LateFrame);

  // 8. Drawing.
  RunSystems(SystemPhase::Render);

  // 9. End of frame.
  AfterFrame();
  current_ = outer ? outer : this;
}

// Get makes the request service on first use, whereas Step only looks with Find, so frames run
// without one until a load asks for it.
bool World::LoadSceneNow(std::string_view name) { return Get<SceneRequests>().LoadNow(name); }

bool World::LoadSceneFromJson(std::string_view text, std::string_view name) {
  return Get<SceneRequests>().LoadFromText(text, name);
}

void World::StepFrames(int frames) {
  for (int i = 0; i < frames; ++i) Step();
}

void World::StepSeconds(double seconds) {
  // The target is in game time, not real time. With unscaled frames of 1/60 s, 2 s takes 120
  // frames; the slack keeps a rounding error in the summed time from adding a 121st.
  const double end = clock_.elapsedAtFrameEnd() + seconds;
  while (clock_.elapsedAtFrameEnd() + kTimeSlack < end) Step();
}

void World::AfterFrame() {
  if (pauseChange_ >= 0) {
    bool paused = pauseChange_ == 1;
    // Reset before the handlers run, so a change reported from inside one is kept for the next
    // frame. Of several changes within a frame only the last is announced.
    pauseChange_ = -1;
    // Targets are gathered before any handler runs, so handlers can change the scene without
    // disturbing the visit; behaviours destroyed meanwhile test as null and are skipped.
    std::vector<Ref<Behaviour>> targets;
    detail::VisitSceneObjects(false, [&](Object& o) {
      for (auto& c : o.components())
        if (auto* b = AsBehaviour(c.get())) targets.emplace_back(b);
      return true;
    });
    for (auto& b : targets)
      if (b) Guarded(*b, "OnApplicationPause", [&] { b->OnApplicationPause(paused); });
  }
  RunDestroyQueue();
  lifecycle_.Compact();
  RunSystems(SystemPhase::EndOfFrame);
}

void World::NotifyApplicationPause(bool paused) { pauseChange_ = paused ? 1 : 0; }

// ---- destruction ----

void World::QueueDestroy(Object& o, double delay) {
  // Only an immediate request sets the flag. An object with a delayed request can therefore still
  // be destroyed sooner, and its older entry is skipped later because its target is gone.
  if (o.destroyQueued_ && delay <= 0) return;
  if (delay <= 0) o.destroyQueued_ = true;
  destroyQueue_.push_back({Ref<Trackable>(&o), &o, nullptr, clock_.time() + std::max(0.0, delay)});
}

void World::QueueDestroy(Component& c, double delay) {
  if (c.destroyQueued_ && delay <= 0) return;
  if (delay <= 0) c.destroyQueued_ = true;
  destroyQueue_.push_back({Ref<Trackable>(&c), nullptr, &c, clock_.time() + std::max(0.0, delay)});
}

void World::RunDestroyQueue() {
  // OnDestroy may destroy more; those go in the same frame.
  for (int round = 0; round < 64 && !destroyQueue_.empty(); ++round) {
    std::vector<PendingDestroy> due;
    std::vector<PendingDestroy> later;
    const double now = clock_.frameStartTime() + kTimeSlack;
    for (auto& d : destroyQueue_) (d.due <= now ? due : later).push_back(std::move(d));
    // Put back before any callback runs, so whatever OnDestroy queues is appended here and met by
    // the next round. After 64 rounds the remainder waits for the next frame.
    destroyQueue_ = std::move(later);
    // Only entries with time left remain, so further rounds would find nothing.
    if (due.empty()) break;
    for (auto& d : due) {
      if (!d.target) continue;
      if (d.object) {
        RemoveNow(*d.object);
      } else if (d.component) {
        Component* c = d.component;
        Object& owner = c->gameObject();
        if (owner.removed_) continue;
        // The behaviour must still exist while its callbacks run, so the component is freed
        // afterwards. Its position is looked up only then, since a callback may have changed the
        // list.
        if (auto* b = AsBehaviour(c)) lifecycle_.Remove(*b);
        auto& list = owner.components_;
        auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
        if (it != list.end()) list.erase(it);
      }
    }
  }
}

void World::RemoveNow(Object& root) {
  // The flag is set on the whole subtree before the first handler runs, so a handler that removes
  // the same object again returns here instead of freeing it twice.
  if (root.removed_) return;
  std::vector<Object*> subtree;
  std::function<void(Object&)> collect = [&](Object& o) {
    subtree.push_back(&o);
    for (Transform* c : o.transform().children()) collect(c->gameObject());
  };
  collect(root);
  for (Object* o : subtree) o->removed_ = true;
  // Disable handlers of the whole hierarchy, then destroy handlers.
  for (Object* o : subtree)
    for (size_t i = 0; i < o->components_.size(); ++i)
      if (auto* b = AsBehaviour(o->components_[i].get())) lifecycle_.Deactivate(*b, true);
  // Destroy handlers start only once the whole hierarchy is disabled. Components are walked by
  // index because a handler that adds one may reallocate the list.
  for (Object* o : subtree)
    for (size_t i = 0; i < o->components_.size(); ++i)
      if (auto* b = AsBehaviour(o->components_[i].get())) lifecycle_.Remove(*b);
  // Callbacks may have added children; they go too.
  subtree.clear();
  collect(root);
  if (Transform* p = root.transform().parent()) std::erase(p->children_, &root.transform());
  else RemoveRoot(root);
  // collect lists a parent before its children, so walking backwards frees children first.
  for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
    Object* o = *it;
    size_t i = o->storeIndex_;
    std::unique_ptr<Object> owned = std::move(objects_[i]);
    // The last object fills the gap, which avoids shifting the store. With 5 objects, removing
    // index 1 moves the object at 4 into slot 1 and sets its storeIndex_ to 1.
    if (i + 1 != objects_.size()) {
      objects_[i] = std::move(objects_.back());
      objects_[i]->storeIndex_ = i;
    }
    objects_.pop_back();
    // Freed only after the store and its indices agree again, so the destructor runs against a
    // consistent store.
    owned.reset();
  }
}

// ---- objects and scenes ----

Object* World::NewObject(std::string name, int sceneHandle) {
  auto o = std::unique_ptr<Object>(new Object(std::move(name)));
  o->sceneHandle_ = sceneHandle;
  o->storeIndex_ = objects_.size();
  objects_.push_back(std::move(o));
  return objects_.back().get();
}

void World::AddRoot(Object& o) {
  // Handles start at 1, so a template with handle 0 finds no record and joins no root list.
  if (SceneRecord* s = scene(o.sceneHandle_)) s->roots.push_back(&o);
}

void World::RemoveRoot(Object& o) {
  if (SceneRecord* s = scene(o.sceneHandle_)) std::erase(s->roots, &o);
}

void World::SetSceneOfHierarchy(Object& o, int sceneHandle) {
  o.sceneHandle_ = sceneHandle;
  for (Transform* c : o.transform().children()) SetSceneOfHierarchy(c->gameObject(), sceneHandle);
}

void World::MoveToScene(Object& root, int sceneHandle) {
  if (root.sceneHandle_ == sceneHandle) return;
  // Callbacks depend on the change in liveness, not on the move. An active root going from handle
  // 0 to 2 is activated; going from 2 to 3 it gets no callbacks.
  bool wasLive = !root.isTemplate() && root.activeInHierarchy();
  RemoveRoot(root);
  SetSceneOfHierarchy(root, sceneHandle);
  AddRoot(root);
  bool isLive = !root.isTemplate() && root.activeInHierarchy();
  if (isLive && !wasLive) lifecycle_.ActivateHierarchy(root);
  if (wasLive && !isLive) lifecycle_.DeactivateHierarchy(root);
}

int World::persistentSceneHandle() {
  if (!persistentScene_) persistentScene_ = AddScene("DontDestroyOnLoad", -1);
  return persistentScene_;
}

int World::EnsureActiveScene() {
  if (!scene(activeScene_) || !scene(activeScene_)->loaded) activeScene_ = AddScene("Untitled", -1);
  return activeScene_;
}

// The pointer leads into scenes_ and may dangle after AddScene, so look it up again after anything
// that can add a scene.
World::SceneRecord* World::scene(int handle) {
  for (auto& s : scenes_)
    if (s.handle == handle) return &s;
  return nullptr;
}

const World::SceneRecord* World::scene(int handle) const {
  for (auto& s : scenes_)
    if (s.handle == handle) return &s;
  return nullptr;
}

int World::AddScene(std::string name, int buildIndex) {
  SceneRecord r;
  r.handle = nextSceneHandle_++;
  r.name = std::move(name);
  r.buildIndex = buildIndex;
  r.loaded = true;
  scenes_.push_back(std::move(r));
  return scenes_.back().handle;
}

void World::UnloadSceneNow(int handle) {
  SceneRecord* s = scene(handle);
  if (!s || !s->loaded) return;
  // Taken off the scene's list at once: removing each root from the list as it
  // goes would search the list once per root, quadratic in a scene's size.
  // Handlers run meanwhile find none of the scene's roots by name.
  const std::vector<Object*> roots = std::exchange(s->roots, {});
  for (Object* r : roots) RemoveNow(*r);
  // Handlers may have added scenes and moved the records, so the earlier pointer can't be reused.
  s = scene(handle);
  s->roots.clear();
  s->loaded = false;
  if (activeScene_ == handle) {
    // The first other loaded scene takes over, but not the persistent one. If none is left the
    // handle stays 0 until EnsureActiveScene makes a new scene.
    activeScene_ = 0;
    for (auto& other : scenes_)
      if (other.loaded && other.handle != persistentScene_) {
        activeScene_ = other.handle;
        break;
      }
  }
  // Unloaded scenes keep no record beyond what handles still ask for.
  if (handle == persistentScene_) persistentScene_ = 0;
}

std::vector<int> World::loadedScenes() const {
  std::vector<int> out;
  for (auto& s : scenes_)
    if (s.loaded) out.push_back(s.handle);
  return out;
}

// ---- services ----

void World::Store(size_t index, void* ptr, void (*destroy)(void*), System* system) {
  if (services_.size() <= index) services_.resize(index + 1);
  Service& slot = services_[index];
  if (slot.ptr) {
    for (auto& list : phaseSystems_) std::erase(list, static_cast<System*>(nullptr));
    // A replaced backend goes at once; systems keep no pointer to it.
    for (auto& list : phaseSystems_)
      std::erase_if(list, [&](System* s) { return static_cast<void*>(s) == slot.ptr; });
    slot.destroy(slot.ptr);
    // A replacement counts as the newest service, so it is listed once and destroyed early in
    // teardown.
    std::erase(serviceOrder_, index);
  }
  slot.ptr = ptr;
  slot.destroy = destroy;
  serviceOrder_.push_back(index);
  if (!system) return;
  PhaseMask mask = system->phases();
  for (size_t p = 0; p < static_cast<size_t>(SystemPhase::Count); ++p) {
    if (!(mask & PhaseBit(static_cast<SystemPhase>(p)))) continue;
    auto& list = phaseSystems_[p];
    // Inserting after equals keeps systems of the same order in the sequence they were stored:
    // with orders 10, 20, 20, a new 20 goes to index 3 and a new 10 to index 1.
    auto at = std::upper_bound(list.begin(), list.end(), system,
                               [](System* a, System* b) { return a->order() < b->order(); });
    list.insert(at, system);
  }
}

void World::RunSystems(SystemPhase phase) {
  auto& list = phaseSystems_[static_cast<size_t>(phase)];
  // Systems made during the walk first run in the next phase walk.
  const size_t n = list.size();
  // The size is checked again on each pass because a system may replace another and shrink the
  // list.
  for (size_t i = 0; i < n && i < list.size(); ++i) list[i]->Run(phase);
}

// ---- teardown ----

void World::Shutdown() {
  if (shutDown_) return;
  World* outer = current_;
  current_ = this;
  std::vector<Ref<Behaviour>> targets;
  detail::VisitSceneObjects(false, [&](Object& o) {
    for (auto& c : o.components())
      if (auto* b = AsBehaviour(c.get())) targets.emplace_back(b);
    return true;
  });
  for (auto& b : targets)
    if (b) Guarded(*b, "OnApplicationQuit", [&] { b->OnApplicationQuit(); });
  for (int handle : loadedScenes()) UnloadSceneNow(handle);
  // Saved after the scenes are unloaded, so preferences written by quit or destroy handlers are
  // included.
  if (auto* prefs = Find<PrefsStore>()) prefs->Save();
  shutDown_ = true;
  current_ = outer ? outer : this;
}

void World::TearDown() {
  World* outer = current_;
  current_ = this;
  // Scenes go while the services still exist, because their handlers may use them. After Shutdown
  // those scenes are already unloaded and no handler runs twice.
  for (int handle : loadedScenes()) UnloadSceneNow(handle);
  shutDown_ = true;
  // Templates and anything left: no callbacks, they never ran any.
  while (!objects_.empty()) objects_.pop_back();
  scheduler_.Clear();
  for (auto& list : phaseSystems_) list.clear();
  // Newest first: a service whose constructor fetched another was stored after it, so it is
  // destroyed before the one it relies on.
  for (auto it = serviceOrder_.rbegin(); it != serviceOrder_.rend(); ++it) {
    Service& s = services_[*it];
    if (s.ptr) s.destroy(s.ptr);
    s.ptr = nullptr;
  }
  services_.clear();
  serviceOrder_.clear();
  current_ = outer == this ? previous_ : outer;
}

}  // namespace Engine
