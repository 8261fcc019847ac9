/*
 * Static access to the picture size and full-screen state kept in the current world's
 * RenderRegistry, so nothing is stored here and each call needs a world.
 */
#include "platform/render/Screen.h"

#include "platform/engine/World.h"
#include "platform/render/RenderRegistry.h"

namespace Engine {

int Screen::width() { return World::Require().Get<RenderRegistry>().screenSize.x; }
int Screen::height() { return World::Require().Get<RenderRegistry>().screenSize.y; }

void Screen::SetHeadlessSize(int width, int height) {
  RenderRegistry& r = World::Require().Get<RenderRegistry>();
  if (!r.hasWindow && width > 0 && height > 0) r.screenSize = {width, height};
}

bool Screen::fullScreen() {
  const RenderRegistry& r = World::Require().Get<RenderRegistry>();
  // A pending request wins over the current state, so a read right after SetFullScreen(true)
  // already gives true.
  return r.fullScreenRequest.value_or(r.fullScreen);
}

void Screen::SetFullScreen(bool on) { World::Require().Get<RenderRegistry>().fullScreenRequest = on; }

}  // namespace Engine
