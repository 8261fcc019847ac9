#pragma once
// The scene loads and unloads of one world (behind SceneManager): the queue
// that the start of each frame works off, and the scene list.

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
  /// Loads like RequestLoad (Single); when it cannot, the scene in play stays.
  AsyncOperation RequestLoadOrStay(int buildIndex);
  /// Loads the first of `buildIndices` that loads (Single); one error line names each that did not.
  AsyncOperation RequestLoadFirstOf(const std::vector<int>& buildIndices);
  AsyncOperation RequestUnload(int sceneHandle);
  /// Works off every request made before this call, in order.
  void ProcessPending();

  /// Loads at once, outside the frame order (tests and start-up).
  bool LoadNow(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
  /// Loads a scene from JSON text at once; `name` names it and its messages.
  bool LoadFromText(std::string_view text, std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);

  /// Loads that failed so far, leaving the run nothing to play (faulty files,
  /// unknown scenes). A load-or-stay that fails while a scene is in play is
  /// not one: it announces sceneLoadFailed and the player stays.
  int failures() const { return failures_; }

 private:
  struct Request {
    bool unload = false;
    std::string name;       // load: scene name (resolved) or empty when invalid
    int buildIndex = -1;
    std::vector<int> fallbacks;  // tried in order when the scene cannot be loaded
    bool stayOnFailure = false;  // a failure keeps the scene in play
    std::string error;      // set when the request could not be resolved
    LoadSceneMode mode = LoadSceneMode::Single;
    int sceneHandle = 0;    // unload
    AsyncOperation op;
  };
  Request Resolve(std::string_view name, LoadSceneMode mode);
  Request Resolve(int buildIndex, LoadSceneMode mode);
  bool Execute(Request& r);
  bool Place(const std::string& name, int buildIndex, const std::string& label, std::optional<std::string_view> text,
             LoadSceneMode mode, const AsyncOperation& op, std::vector<std::string>& errors);
  static std::string Describe(const Request& r);
  void Failed(const Request& r);

  World& world_;
  std::optional<SceneList> list_;
  std::deque<Request> queue_;
  int failures_ = 0;
};

}  // namespace Engine
