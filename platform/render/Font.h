#pragma once
// A TrueType font drawn from a signed-distance atlas, so one texture draws
// crisp text at any size, from a small label to a five-times screenshot.
// Each character's distance field is made the first time it is asked for
// (making all of them up front would cost a noticeable part of start-up), so
// the atlas grows as text appears; `revision()` tells the renderer when to
// upload it again. CPU only: the interface lays text out with these metrics
// without any display. Main thread only.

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
  /// Loads a font file. Returns null and sets `error` when the file is
  /// missing or is not a TrueType font.
  static std::shared_ptr<Font> Load(const std::string& path, std::string* error);

  /// The glyph for a code point, made on first use; characters the font
  /// lacks (or that no longer fit the atlas) come back as '?'.
  const Glyph& Find(char32_t codepoint) const;
  /// Distance between baselines of two lines, for a size of 1.
  float lineHeight() const { return lineHeight_; }
  /// Height of the tallest letters above the baseline, for a size of 1.
  float ascent() const { return ascent_; }
  /// Extra advance between two characters (usually negative), for a size of 1.
  float Kerning(char32_t a, char32_t b) const;

  /// One byte per texel: 128 on a glyph's outline, more inside, less outside.
  const std::vector<std::uint8_t>& atlas() const { return atlas_; }
  int atlasWidth() const { return kAtlasSize; }
  int atlasHeight() const { return kAtlasSize; }
  /// Grows each time a glyph is added to the atlas.
  std::uint64_t revision() const { return revision_; }
  /// How many atlas texels the distance field falls from 128 to 0 across.
  static constexpr int kSpread = 6;
  static constexpr int kAtlasSize = 1024;

 private:
  Font() = default;
  const Glyph& Bake(char32_t codepoint) const;

  std::string data_;                // the font file, which stb_truetype reads in place
  std::vector<std::uint8_t> info_;  // stbtt_fontinfo, kept opaque
  float bakeScale_ = 1.0f;          // font units to atlas texels
  float scale_ = 1.0f;              // font units to size-1 units
  float lineHeight_ = 1.2f, ascent_ = 0.8f;
  // Grown on demand by Find, which callers see as a read.
  mutable std::unordered_map<char32_t, Glyph> glyphs_;
  mutable std::vector<std::uint8_t> atlas_;
  mutable glm::ivec2 pen_{1, 1};  // where the next glyph goes on the current shelf
  mutable int shelf_ = 0;         // height of the current shelf
  mutable std::uint64_t revision_ = 0;
  mutable bool full_ = false;
};

/// Decodes UTF-8 text into code points; broken sequences become U+FFFD.
std::u32string DecodeUtf8(std::string_view text);

}  // namespace Engine
