/*
 * Passes each screen request to the handler installed for it, through one helper that checks the
 * handler first. The handlers live in one program-wide set, which Install swaps as a whole and
 * returns, so that a caller can put the old set back later.
 */
#include "framework/services/SceneRequests.h"

#include <string>

#include "platform/engine/Log.h"

namespace Kestrane {
namespace {

template <class F, class... A>
void Forward(const F& handler, const char* what, A&&... args) {
  // Each handler is checked on its own, so a partly filled set still serves the requests it
  // covers; calling an empty std::function would throw.
  if (!handler) {
    Engine::Debug::LogError(std::string("no scene manager to ") + what + "; the request is dropped");
    return;
  }
  handler(std::forward<A>(args)...);
}

}  // namespace

SceneRequests::Handlers& SceneRequests::Current() {
  // Built on first use, so handlers can be installed during static initialisation whatever the
  // order of the source files.
  static Handlers handlers;
  return handlers;
}

SceneRequests::Handlers SceneRequests::Install(Handlers handlers) { return std::exchange(Current(), std::move(handlers)); }

void SceneRequests::OpenGameplayAdditive() { Forward(Current().openGameplayAdditive, "open the gameplay scene"); }

void SceneRequests::ReloadGameplay() { Forward(Current().reloadGameplay, "reload the gameplay scene"); }

void SceneRequests::ShowLoadingShield(bool animate, float opacity, std::function<void()> onShown) {
  Forward(Current().showLoadingShield, "show the loading shield", animate, opacity, std::move(onShown));
}

void SceneRequests::HideLoadingShield() { Forward(Current().hideLoadingShield, "hide the loading shield"); }

}  // namespace Kestrane
