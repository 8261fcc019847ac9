#pragma once
// An off-screen picture (colour and depth) that the renderer can draw into
// and read back: the screen capture uses it for pictures larger than the window.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace Engine {

class RenderTarget {
 public:
  /// Creates a target of `size` pixels; null with a reason when the driver
  /// cannot make one that large.
  static std::unique_ptr<RenderTarget> Create(glm::ivec2 size, std::string* error);
  ~RenderTarget();
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;

  /// Makes it the framebuffer that drawing goes to.
  void Bind() const;
  glm::ivec2 size() const { return size_; }

 private:
  RenderTarget() = default;
  unsigned fbo_ = 0, colour_ = 0, depth_ = 0;
  glm::ivec2 size_{0};
};

/// Reads the bound framebuffer's pixels as RGBA8, bottom row first.
std::vector<std::uint8_t> ReadPixels(glm::ivec2 size);

}  // namespace Engine
