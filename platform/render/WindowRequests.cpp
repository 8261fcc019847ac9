/*
 * Carries full-screen requests from the registry to the window, then copies the window's resulting
 * state back.
 */
#include "platform/render/WindowRequests.h"

#include <utility>

#include "platform/input/Input.h"
#include "platform/render/RenderRegistry.h"
#include "platform/render/Window.h"

namespace Engine {

void ApplyWindowRequests(Window& window, RenderRegistry& registry) {
  if (Input::GetKeyDown(KeyCode::F11)) registry.fullScreenRequest = !window.fullscreen();
  // The exchange empties the request, so each one is acted on once, even when the window is
  // already in the wanted state.
  if (const auto wanted = std::exchange(registry.fullScreenRequest, std::nullopt); wanted && *wanted != window.fullscreen())
    window.SetFullscreen(*wanted);
  // Read back from the window, because a build's SetFullscreen may do nothing.
  registry.fullScreen = window.fullscreen();
  WindowPlace place = registry.windowPlace.value_or(WindowPlace{});
  if (!window.fullscreen()) {  // full screen keeps the windowed place to come back to
    const glm::ivec2 at = window.position(), extent = window.size();
    place = {at.x, at.y, extent.x, extent.y, false};
  }
  place.fullScreen = window.fullscreen();
  registry.windowPlace = place;
}

}  // namespace Engine
