#pragma once
// SceneManager: the single owner of every framework screen.
//
// Callers never load engine scenes themselves; they ask, through the static
// requests below, and each request becomes an action record in a first-in
// first-out queue. One action runs at a time: it starts on a frame when none is
// current and ends only when its last step has finished, mostly on a report from
// an animation (OnSceneAnimatedIn/Out) or from the engine (a scene finished
// loading). At most one action starts per frame.
//
// A framework screen is an engine scene whose root object carries a SceneBase.
// The manager loads it additively, moves the root under one of its three child
// nodes ("scenes" for visible scenes, "popups" for the popup stack, "pool" for
// inactive roots kept for reuse) and unloads the emptied engine scene. The popup
// shield sits between the scenes node and the popups node, so it is drawn over
// every scene and under every popup.
//
// Requests that cannot be carried out (an identifier without a scene name, an
// engine scene that does not exist or carries no root) end their action with an
// error line instead of leaving the queue waiting forever.

#include <any>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "framework/core/Singleton.h"
#include "framework/ui/SceneID.h"
#include "framework/ui/SceneOpenType.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Signal.h"
#include "platform/engine/Transform.h"

namespace Engine {
class Image;
}

namespace Kestrane {

class Popup;
class Scene;
class SceneBase;
class SceneShield;
class LoadingShield;

class SceneManager : public Singleton<SceneManager> {
 public:
  enum class ActionType : int {
    OpenScene = 0,
    CloseScene = 1,
    CloseScenes = 2,
    PreloadScene = 3,
    ReloadScene = 4,
    ReloadScenes = 5,
    OpenPopup = 6,
    ClosePopup = 7,
    ClosePopups = 8,
  };

  /// A queued request.
  class Action {
   public:
    explicit Action(ActionType type) : _type(type) {}
    ActionType Type() const { return _type; }

   private:
    ActionType _type;
  };

  /// A request about one scene.
  class SceneAction : public Action {
   public:
    SceneAction(ActionType type, SceneID sceneId) : Action(type), _sceneId(sceneId) {}
    SceneID SceneId() const { return _sceneId; }

   private:
    SceneID _sceneId;
  };

  /// An open of a scene with its data.
  class SceneOpenAction : public SceneAction {
   public:
    SceneOpenAction(SceneID sceneId, std::any data, SceneOpenType openType)
        : SceneAction(ActionType::OpenScene, sceneId), _openType(openType), _data(std::move(data)) {}
    SceneOpenType OpenType() const { return _openType; }
    const std::any& Data() const { return _data; }

   private:
    SceneOpenType _openType;
    std::any _data;
  };

  /// A reload of a visible scene; Index is its list position, set while it runs.
  class SceneReloadAction : public SceneAction {
   public:
    SceneReloadAction(SceneID sceneId, std::any data)
        : SceneAction(ActionType::ReloadScene, sceneId), _data(std::move(data)) {}
    const std::any& Data() const { return _data; }
    int Index = 0;

   private:
    std::any _data;
  };

  /// An open of a popup with its data.
  class PopupOpenAction : public Action {
   public:
    PopupOpenAction(SceneID sceneId, std::any data)
        : Action(ActionType::OpenPopup), _sceneId(sceneId), _data(std::move(data)) {}
    SceneID SceneId() const { return _sceneId; }
    const std::any& Data() const { return _data; }

   private:
    SceneID _sceneId;
    std::any _data;
  };

  /// What the queue holds: exactly one of the records above, so every step is
  /// handed the record it deals with and none is cast by its type tag.
  using QueuedAction = std::variant<Action, SceneAction, SceneOpenAction, SceneReloadAction, PopupOpenAction>;
  /// The type of the request a queued record carries.
  static ActionType TypeOf(const QueuedAction& action);

  // ---- Level data, set outside the program ----
  /// The splash image; its parent object is the splash screen.
  Engine::Ref<Engine::Image> loadingScreen;
  /// Dims the scenes while popups are shown.
  Engine::Ref<SceneShield> popupShield;
  /// The loading cover with its spinning icon.
  Engine::Ref<LoadingShield> loadingShield;

  // ---- Requests: each only queues an action ----
  static void OpenScene(SceneID sceneId, std::any data = {}, SceneOpenType openType = SceneOpenType::Single);
  /// Loads the scene and keeps it inactive in the pool.
  static void PreloadScene(SceneID sceneId);
  /// Closes the top scene.
  static void CloseScene();
  /// Closes that scene.
  static void CloseScene(SceneID sceneId);
  /// Closes every visible scene at once, without animation.
  static void CloseScenes();
  /// Replaces a visible scene by a fresh copy at the same list position.
  static void ReloadScene(SceneID sceneId, std::any data = {});
  /// Closes every visible scene and queues a fresh additive open of each.
  static void ReloadScenes();
  static void OpenPopup(SceneID sceneId, std::any data = {});
  /// Closes the top popup.
  static void ClosePopup();
  /// Closes every popup.
  static void ClosePopups();

  // ---- Covers: immediate ----
  /// Shows the loading cover at `opacity` (0 to 1), with its spinning icon when asked.
  static void ShowLoading(bool loadingAnimationEnabled, float opacity, std::function<void()> onComplete);
  static void HideLoading();
  /// Fades the splash out over 0.2 s and then deactivates it; only ever once.
  static void HideSplash();

  // ---- Reports from scene roots and popup animations ----
  /// Ends the current action, whichever root reports.
  static void OnSceneAnimatedIn(SceneBase* scene);
  /// Continues the current action by its type.
  static void OnSceneAnimatedOut(SceneBase* scene);

  /// The identifier whose scene name is `name`, or END.
  static SceneID GetSceneID(std::string_view name);

  // ---- Inspection (tests, debug tools) ----
  /// Visible scenes, bottom first.
  static std::vector<Scene*> VisibleScenes();
  /// The popup stack, bottom first.
  static std::vector<Popup*> VisiblePopups();
  /// The root registered under the scene name of `sceneId`, or none.
  static SceneBase* GetLoadedScene(SceneID sceneId);
  /// True while an action runs or waits.
  static bool IsBusy();
  /// The current action, or none when idle; valid until the next frame.
  static const QueuedAction* CurrentAction();
  /// The requested actions not yet started, oldest first; valid until the next frame.
  static std::vector<const QueuedAction*> QueuedActions();
  /// The pool node: parent of parked roots.
  static Engine::Transform* PoolNode();

  void Awake() override;
  void Update() override;

 private:
  static SceneManager* Live();
  void Enqueue(QueuedAction action);
  void StartAction();
  void StartCloseScene(SceneID id);
  void StartListAction(ActionType type);
  void StartOpenPopup(SceneID id);
  void EndAction();
  void LoadScene(SceneID id);
  void RequestLoad(const std::string& name);
  void Reload(SceneReloadAction& action);
  void AdoptLoadedScene(const Engine::Scene& engineScene);
  SceneBase* FindSceneRoot(const Engine::Scene& scene) const;
  void OnSceneLoaded(SceneBase* root);
  void ShowOpenedScene(SceneBase& root, const SceneOpenAction& open);
  void ShowReloadedScene(SceneBase& root, const SceneReloadAction& reload);
  void ShowOpenedPopup(SceneBase& root, const PopupOpenAction& open);
  void AnimatedOut(SceneBase* scene);
  void ClosedTopPopup(SceneBase* popup);
  void ClosedAllPopups(SceneBase* top);
  void ConsumeScene(SceneBase* root);
  void ParkInPool(SceneBase* root);
  void FailLoad();
  SceneBase* Lookup(SceneID id) const;
  void PlaceShield();

  Engine::Ref<Engine::Transform> _sceneNode;
  Engine::Ref<Engine::Transform> _popupNode;
  // Held on the heap so a record stays where it is while the action it stands
  // for runs, ends (moving to _ended) and is called back.
  std::unique_ptr<QueuedAction> _action;
  std::unique_ptr<QueuedAction> _ended;  // the last action to end, kept until the next step
  Engine::Ref<Engine::Transform> _pool;
  std::vector<Engine::Ref<Scene>> _visibleScenes;
  std::vector<Engine::Ref<Popup>> _visiblePopups;
  std::deque<std::unique_ptr<QueuedAction>> _actions;
  std::unordered_map<std::string, Engine::Ref<SceneBase>> _scenes;
  // Name of the engine scene an action is waiting for, while it waits.
  std::string _awaitedLoad;
  Engine::Connection _sceneLoaded;
};

}  // namespace Kestrane
