/*
 * Turns a string into textured quads: it splits the text at line breaks, wraps each paragraph to
 * the rectangle's width, then places the lines by the anchor and walks a pen along each one. Glyph
 * metrics are multiples of the font size and are scaled here. Measuring and placing must add up
 * advances and kerning the same way, or centred and right-aligned lines would miss their edges.
 * The lines in between are views into the caller's text and do not outlive the call.
 */
#include "platform/ui/TextLayout.h"

#include <algorithm>

#include "platform/render/Font.h"

namespace Engine {
namespace {

struct Line {
  std::u32string_view text;
  float width;
};

float Measure(const Font& font, std::u32string_view s, float size) {
  float w = 0.0f;
  for (std::size_t i = 0; i < s.size(); ++i) {
    w += font.Find(s[i]).advance;
    if (i + 1 < s.size()) w += font.Kerning(s[i], s[i + 1]);
  }
  return w * size;
}

std::u32string_view TrimEnd(std::u32string_view s) {
  while (!s.empty() && s.back() == U' ') s.remove_suffix(1);
  return s;
}

// Greedy word wrap of one paragraph (no '\n' inside).
void BreakParagraph(const Font& font, std::u32string_view p, float size, float maxWidth, bool wrap,
                    std::vector<Line>& lines) {
  // An empty paragraph measures 0 and leaves here as one empty line, which is how blank lines keep
  // their height.
  if (!wrap || Measure(font, p, size) <= maxWidth) {
    lines.push_back({p, Measure(font, p, size)});
    return;
  }
  std::size_t start = 0;
  while (start < p.size()) {
    // Extend the line word by word while it fits; a single word too long
    // for the rectangle gets a line of its own.
    std::size_t end = start, fit = start;
    while (end < p.size()) {
      std::size_t next = p.find(U' ', end);
      if (next == std::u32string_view::npos) next = p.size();
      const std::u32string_view candidate = TrimEnd(p.substr(start, next - start));
      // The first word is taken even when it is too wide, so the outer loop moves on. With room
      // for 7 equally wide characters, "one two three" gives "one two", then "three".
      if (fit > start && Measure(font, candidate, size) > maxWidth) break;
      fit = next;
      end = next + 1;
      if (Measure(font, candidate, size) > maxWidth) break;
    }
    const std::u32string_view line = TrimEnd(p.substr(start, fit - start));
    lines.push_back({line, Measure(font, line, size)});
    start = fit;
    while (start < p.size() && p[start] == U' ') ++start;
  }
}

}  // namespace

TextLayoutResult LayoutText(const Font& font, std::u32string_view text, glm::vec2 rectMin,
                            glm::vec2 rectMax, const TextLayoutRequest& request) {
  TextLayoutResult result;
  const float size = request.fontSize;
  if (size <= 0.0f) return result;
  std::vector<Line> lines;
  // The small slack keeps a line exactly as wide as the rectangle whole despite rounding; an
  // inverted rectangle counts as width 0.
  const float maxWidth = std::max(rectMax.x - rectMin.x, 0.0f) + 1e-3f;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find(U'\n', start);
    BreakParagraph(font, text.substr(start, end == std::u32string_view::npos ? end : end - start),
                   size, maxWidth, request.wrap, lines);
    if (end == std::u32string_view::npos) break;
    start = end + 1;
  }

  const float lineHeight = font.lineHeight() * size * request.lineSpacing;
  const float total = lineHeight * static_cast<float>(lines.size());
  const int column = static_cast<int>(request.anchor) % 3;  // 0 left, 1 centre, 2 right
  const int row = static_cast<int>(request.anchor) / 3;     // 0 upper, 1 middle, 2 lower
  float top = rectMax.y;
  // With y up, a block 40 high in a rectangle from 0 to 100 gets its top at 70 and ends at 30.
  if (row == 1) top = (rectMin.y + rectMax.y + total) * 0.5f;
  if (row == 2) top = rectMin.y + total;
  // The first baseline sits an ascent below the top; the leading below the last line.
  float baseline = top - (lineHeight - (font.lineHeight() - font.ascent()) * size);

  for (const Line& line : lines) {
    float x = rectMin.x;
    if (column == 1) x = (rectMin.x + rectMax.x - line.width) * 0.5f;
    if (column == 2) x = rectMax.x - line.width;
    for (std::size_t i = 0; i < line.text.size(); ++i) {
      const Glyph& g = font.Find(line.text[i]);
      if (g.size.x > 0.0f && g.size.y > 0.0f) {
        LaidGlyph laid;
        // The glyph's offset runs downwards from the baseline: at size 10 and baseline 50, offset
        // -0.7 and height 0.9 span 48 to 57.
        laid.min = {x + g.offset.x * size, baseline - (g.offset.y + g.size.y) * size};
        laid.max = {laid.min.x + g.size.x * size, baseline - g.offset.y * size};
        laid.uvMin = g.uvMin;
        laid.uvMax = g.uvMax;
        result.glyphs.push_back(laid);
      }
      x += g.advance * size;
      if (i + 1 < line.text.size()) x += font.Kerning(line.text[i], line.text[i + 1]) * size;
    }
    result.extent.x = std::max(result.extent.x, line.width);
    baseline -= lineHeight;
  }
  result.lineCount = static_cast<int>(lines.size());
  result.extent.y = total;
  return result;
}

}  // namespace Engine
