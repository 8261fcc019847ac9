#pragma once
// Lays a label's text out in its rectangle: lines broken at '\n' and, when
// wrapping, between words that would pass the right edge; each line placed by
// the anchor. Pure arithmetic on the font's metrics, so it runs headless.

#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/ui/TextAnchor.h"

namespace Engine {

class Font;

/// One placed character: its quad in the rectangle's units (y up) and its atlas rectangle.
struct LaidGlyph {
  glm::vec2 min{0}, max{0};
  glm::vec2 uvMin{0}, uvMax{0};
};

struct TextLayoutResult {
  std::vector<LaidGlyph> glyphs;  ///< blanks have none
  int lineCount = 0;
  glm::vec2 extent{0};            ///< width of the widest line, height of all lines
};

struct TextLayoutRequest {
  float fontSize = 14.0f;  ///< em size in the rectangle's units
  TextAnchor anchor = TextAnchor::UpperLeft;
  bool wrap = true;         ///< break lines that would pass the rectangle's width
  float lineSpacing = 1.0f; ///< multiplies the font's line height
};

TextLayoutResult LayoutText(const Font& font, std::u32string_view text, glm::vec2 rectMin,
                            glm::vec2 rectMax, const TextLayoutRequest& request);

}  // namespace Engine
