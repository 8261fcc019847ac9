#pragma once
// The scene loads and unloads of one world (behind SceneManager): the queue
// that the start of each frame works off, and the scene list.

#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/AsyncOperation.h"
#include "platform/engine/SceneList.h"
#include "platform/engine/SceneManager.h"

namespace Engine {

class World;

class SceneRequests {
 public:
  explicit SceneRequests(World& world);

  /// The scene list; empty (with one error line) when content/scenes.json is missing or faulty.
  const SceneList& list();

  AsyncOperation RequestLoad(std::string_view name, LoadSceneMode mode);
  AsyncOperation RequestLoad(int buildIndex, LoadSceneMode mode);
  AsyncOperation RequestUnload(int sceneHandle);
  /// Works off every request made before this call, in order.
  void ProcessPending();

  /// Loads at once, outside the frame order (tests and start-up).
  bool LoadNow(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
  /// Loads a scene from JSON text at once; `name` names it and its messages.
  bool LoadFromText(std::string_view text, std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);

  /// Loads that failed so far (faulty files, unknown scenes).
  int failures() const { return failures_; }

 private:
  struct Request {
    bool unload = false;
    std::string name;       // load: scene name (resolved) or empty when invalid
    int buildIndex = -1;
    std::string error;      // set when the request could not be resolved
    LoadSceneMode mode = LoadSceneMode::Single;
    int sceneHandle = 0;    // unload
    AsyncOperation op;
  };
  Request Resolve(std::string_view name, LoadSceneMode mode);
  Request Resolve(int buildIndex, LoadSceneMode mode);
  bool Execute(Request& r);
  bool Place(const std::string& name, int buildIndex, const std::string& label, std::optional<std::string_view> text,
             LoadSceneMode mode, const AsyncOperation& op);

  World& world_;
  std::optional<SceneList> list_;
  std::deque<Request> queue_;
  int failures_ = 0;
};

}  // namespace Engine
