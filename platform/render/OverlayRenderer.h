#pragma once
// Draws an OverlayList over whatever the bound framebuffer holds: rounded
// rectangles with a soft one-pixel edge and distance-field text, blended in
// list order from one vertex buffer, one draw call per run of quads of the
// same kind (text or rectangle, clipped or not). Needs a current GL context
// for its whole life.

#include <array>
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
  /// Draw calls issued by the last Render.
  int lastDrawCalls() const { return lastDrawCalls_; }

 private:
  void UploadAtlas(const Font& font);
  static constexpr int kPrograms = 4;  // text or rectangle, clipped or not
  struct Run {
    int program, firstVertex, vertexCount;
  };
  std::array<ShaderProgram, kPrograms> programs_;
  std::vector<Run> runs_;
  int lastDrawCalls_ = 0;
  unsigned vao_ = 0, vbo_ = 0, atlas_ = 0;
  std::shared_ptr<const Font> atlasFont_;  // the font whose atlas is uploaded
  std::uint64_t atlasRevision_ = 0;       // and how far it had grown then
  std::vector<float> vertices_;
};

}  // namespace Engine
