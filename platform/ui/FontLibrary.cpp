/*
 * Loads the interface font on first request and hands out the same shared result afterwards.
 */
#include "platform/ui/FontLibrary.h"

#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/render/Font.h"

namespace Engine {

std::shared_ptr<const Font> FontLibrary::DefaultFont() {
  if (!tried_) {
    // Set before loading, so a failed load is not repeated on later calls.
    tried_ = true;
    const auto path = world_.config().contentDir / "fonts" / "DejaVuSans.ttf";
    std::string error;
    font_ = Font::Load(path.string(), &error);
    if (!font_) Debug::LogError("interface text cannot be drawn: " + error);
  }
  return font_;
}

}  // namespace Engine
