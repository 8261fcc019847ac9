#pragma once
// Draws an OverlayList over whatever the bound framebuffer holds: rounded
// rectangles with a soft one-pixel edge and distance-field text, blended in
// list order in a single draw call. Needs a current GL context for its whole life.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/ShaderProgram.h"

namespace Engine {

class Font;
class OverlayList;

class OverlayRenderer {
 public:
  OverlayRenderer() = default;
  ~OverlayRenderer();
  OverlayRenderer(const OverlayRenderer&) = delete;
  OverlayRenderer& operator=(const OverlayRenderer&) = delete;

  bool Init(std::string* error);
  /// Draws `list` onto a target of `size` pixels. `scale` multiplies every
  /// position (a capture larger than the screen draws the same overlay bigger).
  void Render(const OverlayList& list, glm::ivec2 size, float scale = 1.0f);

 private:
  void UploadAtlas(const Font& font);
  ShaderProgram program_;
  unsigned vao_ = 0, vbo_ = 0, atlas_ = 0;
  std::shared_ptr<const Font> atlasFont_;  // the font whose atlas is uploaded
  std::uint64_t atlasRevision_ = 0;       // and how far it had grown then
  std::vector<float> vertices_;
};

}  // namespace Engine
