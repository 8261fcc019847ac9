// The start-up services sit below the screen framework, so they ask for screen
// changes through SceneRequests; the scene manager answers them from program
// start (this file is linked whole with the layer).

#include "framework/services/SceneRequests.h"
#include "framework/ui/SceneManager.h"

namespace Kestrane {
namespace {

[[maybe_unused]] const bool kInstalled = [] {
  SceneRequests::Install(SceneRequests::Handlers{
      .openGameplayAdditive = [] { SceneManager::OpenScene(SceneID::Gameplay, {}, SceneOpenType::Additive); },
      .reloadGameplay = [] { SceneManager::ReloadScene(SceneID::Gameplay, {}); },
      .showLoadingShield =
          [](bool animate, float opacity, std::function<void()> onShown) {
            SceneManager::ShowLoading(animate, opacity, std::move(onShown));
          },
      .hideLoadingShield = [] { SceneManager::HideLoading(); },
  });
  return true;
}();

}  // namespace
}  // namespace Kestrane
