/*
 * Turns rectangles and glyphs into screen-space quads by passing their corners through the
 * placement matrix, and stores them in call order, which is the order they are painted in. Empty
 * rectangles and fully transparent quads are dropped before they are stored.
 */
#include "platform/render/OverlayList.h"

#include <algorithm>

namespace Engine {
namespace {

glm::vec2 Apply(const Placement2D& m, glm::vec2 p) { return glm::vec2(m * glm::vec3(p, 1.0f)); }

}  // namespace

void OverlayList::AddRect(const Placement2D& placement, glm::vec2 min, glm::vec2 max, glm::vec4 color,
                          float radius, float pixelsPerUnit, glm::vec4 clip) {
  if (color.w <= 0.0f || max.x <= min.x || max.y <= min.y) return;
  Quad q;
  const glm::vec2 corner[4] = {min, {max.x, min.y}, max, {min.x, max.y}};
  const glm::vec2 centre = (min + max) * 0.5f;
  for (int i = 0; i < 4; ++i) {
    q.corners[i] = Apply(placement, corner[i]);
    q.local[i] = (corner[i] - centre) * pixelsPerUnit;
  }
  q.halfSize = (max - min) * 0.5f * pixelsPerUnit;
  // The radius stops at half the shorter side: a 40 by 10 pixel bar asked for radius 8 gets 5, a
  // fully round end.
  q.radius = std::clamp(radius * pixelsPerUnit, 0.0f, std::min(q.halfSize.x, q.halfSize.y));
  q.color = color;
  q.clip = clip;
  quads_.push_back(q);
}

void OverlayList::AddGlyph(const Placement2D& placement, glm::vec2 min, glm::vec2 max, glm::vec2 uvMin,
                           glm::vec2 uvMax, glm::vec4 color, std::shared_ptr<const Font> font,
                           glm::vec4 clip) {
  if (color.w <= 0.0f) return;
  Quad q;
  const glm::vec2 corner[4] = {min, {max.x, min.y}, max, {min.x, max.y}};
  for (int i = 0; i < 4; ++i) q.corners[i] = Apply(placement, corner[i]);
  q.uvMin = uvMin;
  q.uvMax = uvMax;
  q.glyph = true;
  q.color = color;
  q.clip = clip;
  quads_.push_back(q);
  font_ = std::move(font);
}

// font_ stays set, so a list emptied here still names its last font.
void OverlayList::Clear() { quads_.clear(); }

}  // namespace Engine
