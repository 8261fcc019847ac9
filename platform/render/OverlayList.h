#pragma once
// The flat picture drawn over the 3D scene: rounded rectangles and text
// glyphs in screen pixels (origin bottom-left), in drawing order. The
// interface fills one list per frame; the overlay renderer draws it in one
// pass. Plain data: interface code and its tests build lists with no display.

#include <memory>
#include <vector>

#include <glm/glm.hpp>

namespace Engine {

class Font;

/// A 2D affine placement: screen = matrix * (x, y, 1).
using Placement2D = glm::mat3;

class OverlayList {
 public:
  static constexpr glm::vec4 kNoClip{-1e9f, -1e9f, 1e9f, 1e9f};

  /// One quad: its four corners on screen and what fills it.
  struct Quad {
    glm::vec2 corners[4];   ///< screen pixels: bottom-left, bottom-right, top-right, top-left
    glm::vec2 local[4];     ///< rounded rectangles: corner offsets from the centre, in pixels
    glm::vec2 halfSize{0};  ///< rounded rectangles: half the size, pixels
    float radius = 0.0f;    ///< rounded rectangles: corner radius, pixels
    glm::vec2 uvMin{0}, uvMax{0};  ///< glyphs: atlas rectangle
    bool glyph = false;
    glm::vec4 color{1.0f};
    glm::vec4 clip{-1e9f, -1e9f, 1e9f, 1e9f};  ///< screen pixels drawn into: min x, min y, max x, max y
  };

  /// A filled rectangle from `min` to `max` in the placement's units, with
  /// corners rounded by `radius` (same units). `pixelsPerUnit` scales the
  /// radius and the soft edge to screen pixels.
  void AddRect(const Placement2D& placement, glm::vec2 min, glm::vec2 max, glm::vec4 color,
               float radius, float pixelsPerUnit, glm::vec4 clip = kNoClip);
  /// A glyph quad from `min` to `max` (placement units) showing `uvMin..uvMax` of `font`'s atlas.
  void AddGlyph(const Placement2D& placement, glm::vec2 min, glm::vec2 max, glm::vec2 uvMin,
                glm::vec2 uvMax, glm::vec4 color, std::shared_ptr<const Font> font,
                glm::vec4 clip = kNoClip);
  void Clear();

  const std::vector<Quad>& quads() const { return quads_; }
  /// The font of the glyph quads (the list draws text of one font).
  const std::shared_ptr<const Font>& font() const { return font_; }

 private:
  std::vector<Quad> quads_;
  std::shared_ptr<const Font> font_;
};

}  // namespace Engine
