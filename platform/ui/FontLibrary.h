#pragma once

#include <memory>

namespace Engine {

class Font;
class World;

/// The interface's font, loaded once per world from the content folder's
/// fonts/DejaVuSans.ttf (world.Get<FontLibrary>()). A missing font is logged
/// once; text then draws nothing.
class FontLibrary {
 public:
  explicit FontLibrary(World& world) : world_(world) {}
  std::shared_ptr<const Font> DefaultFont();

 private:
  World& world_;
  std::shared_ptr<const Font> font_;
  bool tried_ = false;
};

}  // namespace Engine
