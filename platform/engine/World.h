#pragma once
// The world: scenes, objects, clock, timed sequences, preferences, random
// source, resources and the systems of other layers. One world is current at a
// time (the newest one alive); the static APIs (Time, Object::Find,
// SceneManager, PlayerPrefs …) read World::Current().
//
//   Engine::World world(Engine::WorldConfig{.contentDir = dir, .dataDir = tmp, .seed = 1});
//   world.LoadSceneNow("TestScene");     // or LoadSceneFromJson(text), Object::Create(...)
//   world.Step();                        // one frame at the configured frame time (1/60 s)
//   world.StepSeconds(2);                // frames until 2 s of game time have passed
//
// One frame (Step):
//   1. scene loads and unloads requested in the previous frame take effect; the
//      loaded objects get Awake/OnEnable, then the scene-loaded notification
//   2. pending Start of every enabled behaviour that has not started
//   3. fixed ticks of 0.02 s of game time, catching up to the frame's time and never
//      passing it (each: FixedUpdate, then the FixedTick systems: physics, triggers,
//      collisions)
//   4. SamplingInput systems, then Update
//   5. delayed calls and timed sequences that are due, in the order they became due
//   6. pending Start of behaviours enabled during this frame, AfterUpdate systems
//   7. LateUpdate, then LateFrame systems
//   8. Render systems
//   9. application pause notifications, deferred destruction, EndOfFrame systems,
//      preferences saved if changed
//
// Backends are chosen before first use: world.Provide<Interface>(std::make_unique<Impl>()).

#include <cassert>
#include <cstddef>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/FrameClock.h"
#include "platform/engine/Lifecycle.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/System.h"
#include "platform/engine/WorldConfig.h"

namespace Engine {

class Object;
class Component;
class Transform;
class Trackable;

namespace detail {
size_t NextServiceIndex();
template <class T>
size_t ServiceIndex() {
  static const size_t index = NextServiceIndex();
  return index;
}
[[noreturn]] void MissingService(const char* typeName);
}  // namespace detail

class World {
 public:
  explicit World(WorldConfig config = {});
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  /// The current world; nullptr when none exists.
  static World* Current() { return current_; }
  /// The current world; a programming error when there is none.
  static World& Require();

  const WorldConfig& config() const { return config_; }

  /// Loads a scene of the content folder at once (Single): Awake/OnEnable run
  /// now, Start in the next Step. False, with the faults logged, on failure.
  bool LoadSceneNow(std::string_view name);
  /// As LoadSceneNow from JSON text; `name` names the scene and its messages.
  bool LoadSceneFromJson(std::string_view text, std::string_view name = "Test");

  /// Runs one frame whose real step is the configured frame time.
  void Step() { Step(config_.frameTime); }
  /// Runs one frame with a real step of `realSeconds` (live windowed runs).
  void Step(double realSeconds);
  /// Runs `frames` frames.
  void StepFrames(int frames);
  /// Runs frames until `seconds` of game time have passed since the call.
  void StepSeconds(double seconds);

  /// The quit handlers of every behaviour, then OnDisable and OnDestroy of
  /// every object; preferences saved. Runs once; the world stays usable for reads.
  void Shutdown();
  /// True once Application::Quit() was called.
  bool quitRequested() const { return quitRequested_; }
  void RequestQuit() { quitRequested_ = true; }
  /// True once Shutdown() has run.
  bool isShutDown() const { return shutDown_; }
  /// Reports that the application lost or regained the foreground; behaviours
  /// hear it at the end of the frame.
  void NotifyApplicationPause(bool paused);

  /// The system or service T, made (from World& or by default) on first use.
  template <class T>
  T& Get();
  /// The system or service T if it exists, else nullptr.
  template <class T>
  T* Find() const;
  /// Installs the implementation of Interface; replaces one provided before.
  template <class Interface, class Impl>
  Impl& Provide(std::unique_ptr<Impl> impl);

  FrameClock& clock() { return clock_; }
  const FrameClock& clock() const { return clock_; }
  Lifecycle& lifecycle() { return lifecycle_; }
  Scheduler& scheduler() { return scheduler_; }

  // ---- objects and scenes (used by Object, Scene, SceneManager, the loader) ----
  /// A new object in `scene` (handle 0: a template), not yet placed in a hierarchy.
  Object* NewObject(std::string name, int sceneHandle);
  /// Places a parentless object at the end of its scene's roots.
  void AddRoot(Object& o);
  void RemoveRoot(Object& o);
  /// Moves a root's hierarchy to another scene (0: make it a template).
  void MoveToScene(Object& root, int sceneHandle);
  /// Sets the scene of a hierarchy without touching any root list.
  void SetSceneOfHierarchy(Object& o, int sceneHandle);
  /// The active scene, made (empty, "Untitled") when none is loaded.
  int EnsureActiveScene();
  /// Takes a whole hierarchy apart now: callbacks, then memory.
  void RemoveNow(Object& root);
  void QueueDestroy(Object& o, double delay);
  void QueueDestroy(Component& c, double delay);
  /// The scene that new root objects join.
  int activeSceneHandle() const { return activeScene_; }
  void setActiveSceneHandle(int handle) { activeScene_ = handle; }
  /// The survive-scene-loads scene, made on first use.
  int persistentSceneHandle();
  /// The survive-scene-loads scene, or 0 when none was made.
  int persistentSceneIfAny() const { return persistentScene_; }
  struct SceneRecord {
    int handle = 0;
    std::string name;
    int buildIndex = -1;
    bool loaded = false;
    std::vector<Object*> roots;
  };
  SceneRecord* scene(int handle);
  const SceneRecord* scene(int handle) const;
  /// A new, empty, loaded scene.
  int AddScene(std::string name, int buildIndex);
  /// Destroys the scene's objects now and marks it unloaded.
  void UnloadSceneNow(int handle);
  /// Loaded scenes in load order.
  std::vector<int> loadedScenes() const;

 private:
  struct Service {
    void* ptr = nullptr;
    void (*destroy)(void*) = nullptr;
  };
  template <class T>
  T& Create();
  void Store(size_t index, void* ptr, void (*destroy)(void*), System* system);
  void RunSystems(SystemPhase phase);
  void RunDestroyQueue();
  void TearDown();
  void AfterFrame();
  friend class Object;

  static World* current_;
  World* previous_ = nullptr;
  WorldConfig config_;
  FrameClock clock_;
  Scheduler scheduler_{clock_};
  Lifecycle lifecycle_{scheduler_};

  std::vector<std::unique_ptr<Object>> objects_;
  std::vector<SceneRecord> scenes_;
  int nextSceneHandle_ = 1;
  int activeScene_ = 0;
  int persistentScene_ = 0;

  struct PendingDestroy {
    Ref<Trackable> target;
    Object* object = nullptr;
    Component* component = nullptr;
    double due = 0;
  };
  std::vector<PendingDestroy> destroyQueue_;

  std::vector<Service> services_;
  std::vector<size_t> serviceOrder_;
  std::vector<System*> phaseSystems_[static_cast<size_t>(SystemPhase::Count)];
  bool phaseDirty_[static_cast<size_t>(SystemPhase::Count)] = {};

  bool quitRequested_ = false;
  bool shutDown_ = false;
  int pauseChange_ = -1;  // -1 none, else the pause state to announce
};

// ---- templates ----

template <class T>
T& World::Get() {
  size_t i = detail::ServiceIndex<T>();
  if (i < services_.size() && services_[i].ptr) return *static_cast<T*>(services_[i].ptr);
  return Create<T>();
}

template <class T>
T* World::Find() const {
  size_t i = detail::ServiceIndex<T>();
  return i < services_.size() ? static_cast<T*>(services_[i].ptr) : nullptr;
}

template <class T>
T& World::Create() {
  if constexpr (std::is_abstract_v<T>) {
    detail::MissingService(typeid(T).name());
  } else {
    T* made;
    if constexpr (std::is_constructible_v<T, World&>) made = new T(*this);
    else made = new T();
    System* system = nullptr;
    if constexpr (std::is_base_of_v<System, T>) system = made;
    Store(detail::ServiceIndex<T>(), made, [](void* p) { delete static_cast<T*>(p); }, system);
    return *made;
  }
}

template <class Interface, class Impl>
Impl& World::Provide(std::unique_ptr<Impl> impl) {
  static_assert(std::is_base_of_v<Interface, Impl> || std::is_same_v<Interface, Impl>);
  Impl* p = impl.release();
  System* system = nullptr;
  if constexpr (std::is_base_of_v<System, Impl>) system = p;
  Interface* asInterface = p;
  // Stored as the interface so Get<Interface>() finds it.
  Store(detail::ServiceIndex<Interface>(), asInterface, [](void* q) { delete static_cast<Interface*>(q); }, system);
  return *p;
}

}  // namespace Engine
