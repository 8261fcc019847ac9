#pragma once
// The engine's scenes: the scene list from content/scenes.json, loads and
// unloads. (The framework's own screen manager is Kestrane::SceneManager.)
//
// content/scenes.json lists scene names in build order, index 0 first:
//   {"scenes": ["Level 1", "Level 2", "Level 3"]}
// Each name is the file content/scenes/<name>.json (format: SceneBuilder.h).
// A scene file that exists but is not in the list loads with build index -1.
//
// Every load or unload takes effect at the start of the next frame, in request
// order, synchronous or not. Single closes every loaded scene except the
// survive-scene-loads one; Additive adds one. A scene whose file is faulty is
// not loaded at all (the scenes already loaded stay): its faults go to the log
// as errors and the operation completes unsuccessfully.

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/AsyncOperation.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Signal.h"

namespace Engine {

enum class LoadSceneMode { Single, Additive };

class SceneManager {
 public:
  static void LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
  static void LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
  static AsyncOperation LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
  static AsyncOperation LoadSceneAsync(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
  /// Loads like LoadScene; when the scene cannot be loaded, the active one stays
  /// (its errors logged, sceneLoadFailed announced) and the run goes on.
  static void LoadSceneOrStay(int buildIndex);
  /// Loads the first of these scenes that loads; one error line names each one passed over.
  static void LoadFirstOf(const std::vector<int>& buildIndices);
  static AsyncOperation UnloadSceneAsync(int buildIndex);
  static AsyncOperation UnloadSceneAsync(std::string_view name);
  static AsyncOperation UnloadSceneAsync(Scene scene);

  /// The scene new objects go to; the last one loaded with Single.
  static Scene GetActiveScene();
  /// Makes a loaded scene the active one; false if it is not loaded.
  static bool SetActiveScene(Scene scene);
  /// A loaded scene by name or build index; an invalid handle when none.
  static Scene GetSceneByName(std::string_view name);
  static Scene GetSceneByBuildIndex(int buildIndex);
  /// Loaded scenes (the survive-scene-loads one not counted).
  static int sceneCount();
  static Scene GetSceneAt(int index);
  /// Entries of the scene list.
  static int sceneCountInBuildSettings();
  /// The name of list entry `buildIndex`, or empty.
  static std::string NameOfBuildIndex(int buildIndex);

  /// After a scene's objects got Awake/OnEnable, before their Start.
  static inline Signal<Scene, LoadSceneMode> sceneLoaded;
  /// After a scene's objects were destroyed.
  static inline Signal<Scene> sceneUnloaded;
  /// A scene asked for by LoadSceneOrStay could not be loaded (its name); the active scene stays.
  static inline Signal<std::string> sceneLoadFailed;
};

}  // namespace Engine
