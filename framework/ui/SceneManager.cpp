#include "framework/ui/SceneManager.h"

#include <algorithm>

#include "framework/ui/AlphaFade.h"
#include "framework/ui/LoadingShield.h"
#include "framework/ui/Popup.h"
#include "framework/ui/Scene.h"
#include "framework/ui/SceneNames.h"
#include "framework/ui/SceneShield.h"
#include <fmt/format.h>

#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/input/Input.h"
#include "platform/ui/Image.h"

namespace Kestrane {

namespace {

// A visitor made of one handler per record type.
template <class... Handlers>
struct Overloaded : Handlers... {
  using Handlers::operator()...;
};
// Spelled out: not every compiler deduces an aggregate's arguments by itself yet.
template <class... Handlers>
Overloaded(Handlers...) -> Overloaded<Handlers...>;

// Drops references whose object has been destroyed, which then read as empty.
template <class T>
void Prune(std::vector<Engine::Ref<T>>& list) {
  list.erase(std::remove_if(list.begin(), list.end(), [](const Engine::Ref<T>& r) { return !r; }), list.end());
}

}  // namespace

// ---- Requests ----

SceneManager* SceneManager::Live() { return Instance(); }

void SceneManager::Enqueue(QueuedAction action) {
  _actions.push_back(std::make_unique<QueuedAction>(std::move(action)));
}

SceneManager::ActionType SceneManager::TypeOf(const QueuedAction& action) {
  return std::visit([](const Action& record) { return record.Type(); }, action);
}

void SceneManager::OpenScene(SceneID sceneId, std::any data, SceneOpenType openType) {
  if (auto* m = Live()) m->Enqueue(SceneOpenAction(sceneId, std::move(data), openType));
}

void SceneManager::PreloadScene(SceneID sceneId) {
  if (auto* m = Live()) m->Enqueue(SceneAction(ActionType::PreloadScene, sceneId));
}

void SceneManager::CloseScene() { CloseScene(SceneID::END); }

void SceneManager::CloseScene(SceneID sceneId) {
  if (auto* m = Live()) m->Enqueue(SceneAction(ActionType::CloseScene, sceneId));
}

void SceneManager::CloseScenes() {
  if (auto* m = Live()) m->Enqueue(Action(ActionType::CloseScenes));
}

void SceneManager::ReloadScene(SceneID sceneId, std::any data) {
  if (auto* m = Live()) m->Enqueue(SceneReloadAction(sceneId, std::move(data)));
}

void SceneManager::ReloadScenes() {
  if (auto* m = Live()) m->Enqueue(Action(ActionType::ReloadScenes));
}

void SceneManager::OpenPopup(SceneID sceneId, std::any data) {
  if (auto* m = Live()) m->Enqueue(PopupOpenAction(sceneId, std::move(data)));
}

void SceneManager::ClosePopup() {
  if (auto* m = Live()) m->Enqueue(Action(ActionType::ClosePopup));
}

void SceneManager::ClosePopups() {
  if (auto* m = Live()) m->Enqueue(Action(ActionType::ClosePopups));
}

// ---- Covers ----

void SceneManager::ShowLoading(bool loadingAnimationEnabled, float opacity, std::function<void()> onComplete) {
  auto* m = Live();
  if (!m) return;
  if (!m->loadingShield) {
    Engine::Debug::LogWarning("SceneManager: no loading shield is set; the loading cover is not shown");
    return;
  }
  m->loadingShield->Show(loadingAnimationEnabled, opacity, std::move(onComplete));
}

void SceneManager::HideLoading() {
  auto* m = Live();
  if (m && m->loadingShield) m->loadingShield->Hide();
}

void SceneManager::HideSplash() {
  auto* m = Live();
  if (!m || !m->loadingScreen) return;
  Engine::Transform* parent = m->loadingScreen->transform().parent();
  // The parent is the object switched off in the end, so an inactive one means the splash is
  // already gone.
  if (!parent || !parent->gameObject().activeSelf()) return;
  Engine::Ref<Engine::Object> splash = &parent->gameObject();
  FadeAlpha(*m->loadingScreen, 0.0f, 0.2f).OnComplete([splash] {
    if (splash) splash->SetActive(false);
  });
}

// ---- Reports ----

void SceneManager::OnSceneAnimatedIn(SceneBase*) {
  auto* m = Live();
  // The report is not matched to a root: it ends whichever action is running, which is why each
  // root may send only one per entrance.
  if (m && m->_action) m->EndAction();
}

void SceneManager::OnSceneAnimatedOut(SceneBase* scene) {
  if (auto* m = Live()) m->AnimatedOut(scene);
}

SceneID SceneManager::GetSceneID(std::string_view name) {
  const auto& names = SceneNames::ScenesNameArray();
  for (int i = 0; i < static_cast<int>(SceneID::END) && i < static_cast<int>(names.size()); ++i) {
    if (names[i] == name) return static_cast<SceneID>(i);
  }
  return SceneID::END;
}

// ---- Inspection ----

std::vector<Scene*> SceneManager::VisibleScenes() {
  std::vector<Scene*> out;
  if (auto* m = Live())
    for (const auto& s : m->_visibleScenes)
      if (s) out.push_back(s.get());
  return out;
}

std::vector<Popup*> SceneManager::VisiblePopups() {
  std::vector<Popup*> out;
  if (auto* m = Live())
    for (const auto& p : m->_visiblePopups)
      if (p) out.push_back(p.get());
  return out;
}

SceneBase* SceneManager::GetLoadedScene(SceneID sceneId) {
  auto* m = Live();
  return m ? m->Lookup(sceneId) : nullptr;
}

bool SceneManager::IsBusy() {
  auto* m = Live();
  return m && (m->_action || !m->_actions.empty());
}

const SceneManager::QueuedAction* SceneManager::CurrentAction() {
  auto* m = Live();
  return m ? m->_action.get() : nullptr;
}

std::vector<const SceneManager::QueuedAction*> SceneManager::QueuedActions() {
  std::vector<const QueuedAction*> out;
  if (auto* m = Live())
    for (const auto& a : m->_actions) out.push_back(a.get());
  return out;
}

Engine::Transform* SceneManager::PoolNode() {
  auto* m = Live();
  return m ? m->_pool.get() : nullptr;
}

// ---- Creation ----

void SceneManager::Awake() {
  _sceneLoaded = Engine::SceneManager::sceneLoaded.Subscribe(
      [this](const Engine::Scene& scene, Engine::LoadSceneMode) { AdoptLoadedScene(scene); });

  _pool = &Engine::Object::Create("pool", &transform())->transform();
  _sceneNode = &Engine::Object::Create("scenes", &transform())->transform();
  _popupNode = &Engine::Object::Create("popups", &transform())->transform();
  _visibleScenes.reserve(4);
  _visiblePopups.reserve(4);
  _scenes.reserve(10);

  // Screens already loaded (authored together with the boot scene) are taken over
  // as they stand: neither initialised nor animated in.
  for (int i = 0; i < Engine::SceneManager::sceneCount(); ++i) {
    Engine::Scene scene = Engine::SceneManager::GetSceneAt(i);
    SceneBase* root = FindSceneRoot(scene);
    if (!root) continue;
    const std::string name = scene.name();
    root->ID = GetSceneID(name);
    root->gameObject().setName(name);
    _scenes[name] = root;
    if (auto* shown = dynamic_cast<Scene*>(root)) {
      _visibleScenes.push_back(shown);
      root->transform().SetParent(_sceneNode.get(), false);
    } else if (auto* popup = dynamic_cast<Popup*>(root)) {
      _visiblePopups.push_back(popup);
      root->transform().SetParent(_popupNode.get(), false);
    }
    Engine::SceneManager::UnloadSceneAsync(name);
  }
  PlaceShield();
}

SceneBase* SceneManager::FindSceneRoot(const Engine::Scene& scene) const {
  // Roots already held sit under the manager's own object, which may belong to
  // the scene being searched: they are not that scene's root.
  for (Engine::Object* object : scene.GetRootObjects()) {
    for (SceneBase* root : object->GetComponentsInChildren<SceneBase>()) {
      if (!root->transform().IsChildOf(transform())) return root;
    }
  }
  return nullptr;
}

void SceneManager::PlaceShield() {
  // Directly after the scenes node, directly before the popups node, however
  // many roots were adopted: drawn over every scene and under every popup.
  if (!popupShield || !_popupNode) return;
  Engine::Transform& shield = popupShield->transform();
  if (shield.parent() != &transform()) return;  // not among the nodes: its place is the scene data's
  const int shieldAt = shield.GetSiblingIndex();
  const int popupsAt = _popupNode->GetSiblingIndex();
  // Moving the shield takes it out of the list first, which shifts the nodes after it.
  shield.SetSiblingIndex(shieldAt < popupsAt ? popupsAt - 1 : popupsAt);
}

// ---- The queue step ----

void SceneManager::Update() {
  _ended.reset();
  // Roots destroyed behind the manager's back (by their own code or a scene
  // unload) count as gone.
  Prune(_visibleScenes);
  // Both lists are pruned before the code below takes their last element, which must not be a
  // destroyed root.
  Prune(_visiblePopups);

  // The key is handled before the busy check, so the top screen hears it even while an action is
  // running.
  if (Engine::Input::GetKeyDown(Engine::KeyCode::Escape)) {
    if (!_visiblePopups.empty())
      _visiblePopups.back()->OnBackButtonPressed();
    else if (!_visibleScenes.empty())
      _visibleScenes.back()->OnBackButtonPressed();
  }

  if (_action || _actions.empty()) return;
  // It becomes the current action before it starts, because a root may report back from inside
  // StartAction.
  _action = std::move(_actions.front());
  _actions.pop_front();
  StartAction();
}

void SceneManager::EndAction() {
  // Kept until the next step: the action may end inside a call made on its behalf.
  _ended = std::move(_action);
  // With the name cleared, a load that arrives late counts as one nobody asked for.
  _awaitedLoad.clear();
}

SceneBase* SceneManager::Lookup(SceneID id) const {
  auto it = _scenes.find(SceneNames::GetSceneName(id));
  // A registered root that has since been destroyed gives null, the same as an unknown name.
  return it == _scenes.end() ? nullptr : it->second.get();
}

void SceneManager::StartAction() {
  // Every record kind has its own handler, each taking exactly that type.
  std::visit(Overloaded{
                 [this](const SceneOpenAction& open) { LoadScene(open.SceneId()); },
                 [this](SceneReloadAction& reload) { Reload(reload); },
                 [this](const PopupOpenAction& open) { StartOpenPopup(open.SceneId()); },
                 [this](const SceneAction& action) {
                   if (action.Type() == ActionType::PreloadScene) return LoadScene(action.SceneId());
                   StartCloseScene(action.SceneId());
                 },
                 [this](const Action& action) { StartListAction(action.Type()); },
             },
             *_action);
}

void SceneManager::StartCloseScene(SceneID id) {
  Scene* scene = nullptr;
  if (id == SceneID::END) {
    if (_visibleScenes.empty()) return EndAction();
    scene = _visibleScenes.back().get();
    _visibleScenes.pop_back();
  } else {
    scene = dynamic_cast<Scene*>(Lookup(id));
    if (!scene) return EndAction();  // not registered, or a popup
    std::erase(_visibleScenes, Engine::Ref<Scene>(scene));
  }
  scene->AnimateOut();
}

// The requests about every scene or popup at once.
void SceneManager::StartListAction(ActionType type) {
  switch (type) {
    case ActionType::CloseScenes: {
      auto scenes = std::move(_visibleScenes);
      _visibleScenes.clear();
      for (auto& scene : scenes)
        if (scene) ConsumeScene(scene.get());
      return EndAction();
    }

    case ActionType::ReloadScenes: {
      auto scenes = std::move(_visibleScenes);
      _visibleScenes.clear();
      for (auto& scene : scenes) {
        if (!scene) continue;
        Enqueue(SceneOpenAction(scene->ID, std::any{}, SceneOpenType::Additive));
        ConsumeScene(scene.get());
      }
      return EndAction();
    }

    case ActionType::ClosePopup:
    case ActionType::ClosePopups: {
      if (_visiblePopups.empty()) return EndAction();
      Popup* top = _visiblePopups.back().get();
      _visiblePopups.pop_back();
      if (_visiblePopups.empty() && popupShield) popupShield->Hide();
      top->AnimateOut();
      return;
    }

    default:  // the other types carry records of their own
      return EndAction();
  }
}

void SceneManager::StartOpenPopup(SceneID id) {
  if (SceneNames::GetSceneName(id) == SceneNames::INVALID_SCENE) {
    Engine::Debug::LogError(fmt::format("SceneManager: popup id {} names no scene; nothing is opened",
                                        static_cast<int>(id)));
    return EndAction();
  }
  SceneBase* root = Lookup(id);
  if (root && root->gameObject().activeSelf()) return EndAction();
  if (_visiblePopups.empty()) {
    if (popupShield) popupShield->Show(0.8f, nullptr);
    LoadScene(id);
  } else {
    _visiblePopups.back()->AnimateOut();  // the action goes on in the animate-out report
  }
}

// ---- Loading and placing ----

void SceneManager::LoadScene(SceneID id) {
  // Three ways lead on from here: a failure for an identifier without a name, an asynchronous load
  // for an unregistered root, or direct reuse of a registered one.
  const std::string name = SceneNames::GetSceneName(id);
  if (name == SceneNames::INVALID_SCENE) {
    Engine::Debug::LogError(fmt::format("SceneManager: scene id {} names no scene; nothing is loaded",
                                        static_cast<int>(id)));
    return FailLoad();
  }
  SceneBase* root = Lookup(id);
  if (!root) return RequestLoad(name);
  if (root->gameObject().activeSelf()) return EndAction();  // nothing is shown twice
  root->gameObject().SetActive(true);
  OnSceneLoaded(root);
}

void SceneManager::FailLoad() {
  if (_action && std::holds_alternative<PopupOpenAction>(*_action)) {
    // Give the screen back as it was before the open: the popup below, or no shield.
    if (!_visiblePopups.empty()) {
      Popup* below = _visiblePopups.back().get();
      below->gameObject().SetActive(true);
      below->AnimateIn();  // its report ends the action
      return;
    }
    if (popupShield) popupShield->Hide();
  }
  EndAction();
}

// Called for every engine scene load, whoever asked for it. The root of an awaited scene goes on
// to OnSceneLoaded, an unrequested one is parked or unloaded, and scenes without a root are left
// alone.
void SceneManager::AdoptLoadedScene(const Engine::Scene& engineScene) {
  const std::string name = engineScene.name();
  const bool awaited = _action && !_awaitedLoad.empty() && name == _awaitedLoad;
  SceneBase* root = FindSceneRoot(engineScene);
  if (!root) {
    if (awaited) {
      Engine::Debug::LogError(fmt::format("SceneManager: scene '{}' has no scene root; nothing is shown", name));
      _awaitedLoad.clear();
      FailLoad();
    }
    return;  // an ordinary engine scene: not the manager's business
  }
  if (!awaited) {
    // Nobody asked for this screen. A second copy of a registered one goes with its
    // engine scene; a new one waits in the pool for the next open of its identifier.
    if (_scenes.contains(name) && _scenes[name]) {
      Engine::Debug::LogWarning(fmt::format("SceneManager: scene '{}' was loaded again without a request; the copy is unloaded", name));
    } else {
      Engine::Debug::LogWarning(fmt::format("SceneManager: scene '{}' was loaded without a request; it waits in the pool", name));
      root->gameObject().setName(name);
      root->ID = GetSceneID(name);
      _scenes[name] = root;
      // Parking moves the root out of the engine scene, so the unload below leaves it in place.
      ParkInPool(root);
    }
    Engine::SceneManager::UnloadSceneAsync(name);
    return;
  }
  // Cleared before the root is used, so a second load of the same name is not mistaken for the
  // awaited one.
  _awaitedLoad.clear();
  // Reload and ConsumeScene find the registry entry through the object's name, so it has to equal
  // the scene name.
  root->gameObject().setName(name);
  _scenes[name] = root;
  OnSceneLoaded(root);
  // The root has left the engine scene by now; only the empty scene goes.
  Engine::SceneManager::UnloadSceneAsync(name);
}

void SceneManager::OnSceneLoaded(SceneBase* root) {
  if (!_action) return;
  std::visit(Overloaded{
                 [&](const SceneOpenAction& open) { ShowOpenedScene(*root, open); },
                 [&](const SceneReloadAction& reload) { ShowReloadedScene(*root, reload); },
                 [&](const PopupOpenAction& open) { ShowOpenedPopup(*root, open); },
                 [&](const SceneAction& action) {
                   if (action.Type() != ActionType::PreloadScene) return;
                   root->ID = action.SceneId();
                   ParkInPool(root);
                   EndAction();
                 },
                 [](const Action&) {},  // nothing of these is ever loaded
             },
             *_action);
}

void SceneManager::ShowOpenedScene(SceneBase& root, const SceneOpenAction& open) {
  auto* scene = dynamic_cast<Scene*>(&root);
  if (!scene) {
    Engine::Debug::LogError(fmt::format("SceneManager: '{}' is a popup, not a scene; it waits in the pool",
                                        root.gameObject().name()));
    ParkInPool(&root);
    return EndAction();
  }
  if (open.OpenType() == SceneOpenType::Single) {
    auto shown = std::move(_visibleScenes);
    _visibleScenes.clear();
    for (auto& s : shown)
      if (s) ConsumeScene(s.get());
  }
  root.transform().SetParent(_sceneNode.get(), false);
  root.ID = open.SceneId();
  _visibleScenes.push_back(scene);
  const std::any data = open.Data();  // a copy: Init may end the action
  root.Init(data);
  root.AnimateIn();
}

void SceneManager::ShowReloadedScene(SceneBase& root, const SceneReloadAction& reload) {
  auto* scene = dynamic_cast<Scene*>(&root);
  if (!scene) {
    ParkInPool(&root);
    return EndAction();
  }
  root.transform().SetParent(_sceneNode.get(), false);
  root.ID = reload.SceneId();
  const int at = std::clamp(reload.Index, 0, static_cast<int>(_visibleScenes.size()));
  _visibleScenes.insert(_visibleScenes.begin() + at, scene);
  const std::any data = reload.Data();
  root.Init(data);
  root.AnimateIn();
}

void SceneManager::ShowOpenedPopup(SceneBase& root, const PopupOpenAction& open) {
  auto* popup = dynamic_cast<Popup*>(&root);
  if (!popup) {
    Engine::Debug::LogError(fmt::format("SceneManager: '{}' is a scene, not a popup; it waits in the pool",
                                        root.gameObject().name()));
    ParkInPool(&root);
    return FailLoad();
  }
  root.transform().SetParent(_popupNode.get(), false);
  root.ID = open.SceneId();
  // A popup re-opened from lower in the stack moves to the top: it is listed once.
  std::erase(_visiblePopups, Engine::Ref<Popup>(popup));
  _visiblePopups.push_back(popup);
  const std::any data = open.Data();
  root.Init(data);
  root.AnimateIn();
}

// Rebuilds an active scene. One that stays alive after closing is only given the new data; another
// is destroyed and loaded afresh, and OnSceneLoaded lists it again at the recorded position.
void SceneManager::Reload(SceneReloadAction& action) {
  SceneBase* root = Lookup(action.SceneId());
  if (!root || !root->gameObject().activeSelf()) return EndAction();
  auto* scene = dynamic_cast<Scene*>(root);
  if (!scene) {
    Engine::Debug::LogError(fmt::format("SceneManager: '{}' is a popup; only scenes are reloaded",
                                        root->gameObject().name()));
    return EndAction();
  }
  if (root->AliveAfterClose()) {
    const std::any data = action.Data();
    root->Init(data);
    return EndAction();
  }
  const std::string name = root->gameObject().name();
  action.Index = root->transform().GetSiblingIndex();
  std::erase(_visibleScenes, Engine::Ref<Scene>(scene));
  _scenes.erase(name);
  Engine::Destroy(&root->gameObject());
  RequestLoad(name);
}

void SceneManager::RequestLoad(const std::string& name) {
  // Set before the load starts, because AdoptLoadedScene compares against it when the scene
  // arrives.
  _awaitedLoad = name;
  Engine::Ref<SceneManager> self = this;
  Engine::SceneManager::LoadSceneAsync(name, Engine::LoadSceneMode::Additive)
      .OnCompleted([self, name](const Engine::AsyncOperation& op) {
        // A missing or faulty scene never reports a load; without this the queue would wait forever.
        if (op.succeeded() || !self || self->_awaitedLoad != name) return;
        Engine::Debug::LogError(fmt::format("SceneManager: the scene '{}' could not be loaded; nothing is shown", name));
        self->_awaitedLoad.clear();
        self->FailLoad();
      });
}

void SceneManager::AnimatedOut(SceneBase* scene) {
  if (!_action) return;
  // As in StartAction: one handler for each record type, taking exactly that type.
  std::visit(Overloaded{
                 [&](const PopupOpenAction& open) {
                   if (scene) scene->gameObject().SetActive(false);  // stays listed, hidden under the new one
                   LoadScene(open.SceneId());
                 },
                 [&](const SceneAction& action) {
                   if (action.Type() != ActionType::CloseScene) return;
                   if (scene) ConsumeScene(scene);
                   EndAction();
                 },
                 [&](const Action& action) {
                   if (action.Type() == ActionType::ClosePopup) return ClosedTopPopup(scene);
                   if (action.Type() == ActionType::ClosePopups) return ClosedAllPopups(scene);
                 },
                 // Opens and reloads of scenes wait for no animate-out.
                 [](const SceneOpenAction&) {},
                 [](const SceneReloadAction&) {},
             },
             *_action);
}

void SceneManager::ClosedTopPopup(SceneBase* popup) {
  if (popup) ConsumeScene(popup);
  if (!_visiblePopups.empty()) {
    Popup* below = _visiblePopups.back().get();
    below->gameObject().SetActive(true);
    below->AnimateIn();  // its report ends the action
    return;
  }
  EndAction();
}

void SceneManager::ClosedAllPopups(SceneBase* top) {
  if (top) ConsumeScene(top);
  auto rest = std::move(_visiblePopups);
  _visiblePopups.clear();
  for (auto& popup : rest)
    if (popup) ConsumeScene(popup.get());
  if (popupShield) popupShield->Hide();
  EndAction();
}

// Being inactive marks a parked root as free for reuse, and LoadScene tests exactly that. Its
// registration is left untouched.
void SceneManager::ParkInPool(SceneBase* root) {
  root->transform().SetParent(_pool.get(), false);
  root->gameObject().SetActive(false);
}

// Disposes of a closed root by parking or destroying it. Callers take it off the visible lists
// themselves, since this touches only the registry and the object.
void SceneManager::ConsumeScene(SceneBase* root) {
  if (root->AliveAfterClose()) {
    ParkInPool(root);  // stays registered for the next open
    return;
  }
  auto it = _scenes.find(root->gameObject().name());
  // The entry is removed only if it still points to this root, so another root registered under
  // the same name survives.
  if (it != _scenes.end() && it->second.get() == root) _scenes.erase(it);
  Engine::Destroy(&root->gameObject());
}

STACKWAY_REGISTER_TYPE(SceneManager, "Kestrane::SceneManager") {
  type.Field("loadingScreen", &SceneManager::loadingScreen)
      .Field("popupShield", &SceneManager::popupShield)
      .Field("loadingShield", &SceneManager::loadingShield);
}

}  // namespace Kestrane
