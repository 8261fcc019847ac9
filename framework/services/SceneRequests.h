#pragma once
// The screen changes the start-up services ask for: the boot opens the
// gameplay scene once it completes, the experiment switch reloads it, and the
// rewarded-video flow covers the screen with the loading shield while a video
// starts. The framework's scene manager, a layer above these services,
// answers them by installing its handlers (once, at program start); a request
// made while none are installed writes one error line and is dropped.

#include <functional>

namespace Kestrane {

class SceneRequests {
 public:
  struct Handlers {
    /// Open the scene `Gameplay` with no data, in the `Additive` open mode.
    std::function<void()> openGameplayAdditive;
    /// Reload the scene `Gameplay` with no data.
    std::function<void()> reloadGameplay;
    /// Show the loading shield: animated or not, its opacity (0..1), and an action
    /// run once it is shown (may be empty).
    std::function<void(bool animate, float opacity, std::function<void()> onShown)> showLoadingShield;
    /// Hide the loading shield.
    std::function<void()> hideLoadingShield;
  };

  /// Installs the handlers in force from now on; returns the ones they replace.
  static Handlers Install(Handlers handlers);

  static void OpenGameplayAdditive();
  static void ReloadGameplay();
  static void ShowLoadingShield(bool animate, float opacity, std::function<void()> onShown);
  static void HideLoadingShield();

 private:
  static Handlers& Current();
};

/// Installs handlers for the lifetime of this object (tests) and puts the
/// previous ones back afterwards.
class ScopedSceneRequests {
 public:
  explicit ScopedSceneRequests(SceneRequests::Handlers handlers)
      : _previous(SceneRequests::Install(std::move(handlers))) {}
  ~ScopedSceneRequests() { SceneRequests::Install(std::move(_previous)); }
  ScopedSceneRequests(const ScopedSceneRequests&) = delete;
  ScopedSceneRequests& operator=(const ScopedSceneRequests&) = delete;

 private:
  SceneRequests::Handlers _previous;
};

}  // namespace Kestrane
