#pragma once
// A TrueType font baked once into a signed-distance atlas, so one texture
// draws crisp text at any size, from a small label to a five-times screenshot.
// CPU only: the overlay renderer uploads `atlas()` when it first draws it, and
// the interface lays text out with the metrics here without any display.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

namespace Engine {

/// Where one character sits in the atlas and how it is placed on a line.
/// Lengths are for a font size of 1 (multiply by the size wanted).
struct Glyph {
  glm::vec2 uvMin{0.0f}, uvMax{0.0f};  ///< atlas rectangle, v = 0 at the atlas's first row
  glm::vec2 offset{0.0f};  ///< from the pen (on the baseline) to the quad's top-left, y down
  glm::vec2 size{0.0f};    ///< quad size (zero for blanks)
  float advance = 0.0f;    ///< pen movement after this character
};

class Font {
 public:
  /// Loads and bakes a font file. Returns null and sets `error` when the file
  /// is missing or is not a TrueType font.
  static std::shared_ptr<Font> Load(const std::string& path, std::string* error);

  /// The glyph for a code point; characters the font lacks come back as '?'.
  const Glyph& Find(char32_t codepoint) const;
  /// Distance between baselines of two lines, for a size of 1.
  float lineHeight() const { return lineHeight_; }
  /// Height of the tallest letters above the baseline, for a size of 1.
  float ascent() const { return ascent_; }
  /// Extra advance between two characters (usually negative), for a size of 1.
  float Kerning(char32_t a, char32_t b) const;

  /// One byte per texel: 128 on a glyph's outline, more inside, less outside.
  const std::vector<std::uint8_t>& atlas() const { return atlas_; }
  int atlasWidth() const { return atlasWidth_; }
  int atlasHeight() const { return atlasHeight_; }
  /// How many atlas texels the distance field falls from 128 to 0 across.
  static constexpr int kSpread = 6;

 private:
  Font() = default;

  std::string data_;  // the font file, which kerning lookups read
  std::vector<std::uint8_t> info_;  // stbtt_fontinfo, kept opaque
  float scale_ = 1.0f;              // font units to size-1 units
  std::unordered_map<char32_t, Glyph> glyphs_;
  Glyph fallback_;
  float lineHeight_ = 1.2f, ascent_ = 0.8f;
  std::vector<std::uint8_t> atlas_;
  int atlasWidth_ = 0, atlasHeight_ = 0;
};

/// Decodes UTF-8 text into code points; broken sequences become U+FFFD.
std::u32string DecodeUtf8(std::string_view text);

}  // namespace Engine
