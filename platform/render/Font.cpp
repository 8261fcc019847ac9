/*
 * Parses a font file and packs its characters, one at a time, into a shared distance-field atlas,
 * and separately decodes UTF-8. Load must bake '?' before any lookup, because later misses and
 * overflows copy that entry. Find answers from the glyph cache and falls through to Bake on a
 * miss; Bake places the bitmap, records its metrics and advances the revision.
 */
#include "platform/render/Font.h"

#include <algorithm>
#include <cstring>

#include <stb/stb_truetype.h>

#include "platform/engine/Files.h"

namespace Engine {
namespace {

constexpr float kBakeSize = 48.0f;  // em size of the baked distance fields, in texels

const stbtt_fontinfo* Info(const std::vector<std::uint8_t>& bytes) {
  return reinterpret_cast<const stbtt_fontinfo*>(bytes.data());
}

}  // namespace

std::shared_ptr<Font> Font::Load(const std::string& path, std::string* error) {
  Engine::FileRead read = Engine::Files::ReadPlain(path, Engine::ReadBound::kLevelData, "a font");
  if (!read.ok()) {
    if (error) *error = "cannot open font file " + Engine::Files::Refusal(path, read);
    return nullptr;
  }
  std::shared_ptr<Font> font(new Font());
  // stb_truetype keeps a pointer into these bytes, so they reach their final home before
  // stbtt_InitFont and must not change afterwards.
  font->data_ = std::move(read.bytes);
  font->info_.resize(sizeof(stbtt_fontinfo));
  auto* info = reinterpret_cast<stbtt_fontinfo*>(font->info_.data());
  const auto* bytes = reinterpret_cast<const unsigned char*>(font->data_.data());
  // The length test comes first because finding the font offset already reads the header.
  if (font->data_.size() < 12 || stbtt_GetFontOffsetForIndex(bytes, 0) < 0 ||
      stbtt_InitFont(info, bytes, stbtt_GetFontOffsetForIndex(bytes, 0)) == 0) {
    if (error) *error = "not a TrueType font: " + path;
    return nullptr;
  }
  font->bakeScale_ = stbtt_ScaleForMappingEmToPixels(info, kBakeSize);
  // At 2048 font units per em, bakeScale_ is 48 / 2048 and scale_ is 1 / 2048, so an advance of
  // 1024 units becomes 0.5.
  font->scale_ = font->bakeScale_ / kBakeSize;
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(info, &ascent, &descent, &gap);
  font->ascent_ = static_cast<float>(ascent) * font->scale_;
  font->lineHeight_ = static_cast<float>(ascent - descent + gap) * font->scale_;
  font->atlas_.assign(static_cast<std::size_t>(kAtlasSize) * kAtlasSize, 0);
  font->Bake(U'?');  // the stand-in for everything else, first
  return font;
}

const Glyph& Font::Bake(char32_t cp) const {
  const auto* info = Info(info_);
  const int codepoint = static_cast<int>(cp);
  // Caching the copy spares later lookups the search. Inserting may rehash the map, but references
  // to its elements stay valid.
  if (cp != U'?' && stbtt_FindGlyphIndex(info, codepoint) == 0) return glyphs_[cp] = glyphs_[U'?'];
  Glyph g;
  int advance = 0, lsb = 0;
  stbtt_GetCodepointHMetrics(info, codepoint, &advance, &lsb);
  g.advance = static_cast<float>(advance) * scale_;
  int w = 0, h = 0, xoff = 0, yoff = 0;
  const float onEdge = 128.0f;
  // Each texel of distance changes the value by 128 / 6, about 21.3, so 3 texels outside the
  // outline gives 64. The bitmap includes kSpread texels of padding on each side. Characters
  // without an outline, such as a space, give null and keep only their advance.
  unsigned char* pixels = stbtt_GetCodepointSDF(info, bakeScale_, codepoint, kSpread,
                                                static_cast<unsigned char>(onEdge), onEdge / kSpread,
                                                &w, &h, &xoff, &yoff);
  if (pixels) {
    if (pen_.x + w + 1 > kAtlasSize) {  // next shelf
      // With pen_.y at 1 and a tallest glyph of 50, the next shelf starts at 52. The spare texel
      // keeps linear filtering from picking up a neighbour.
      pen_ = {1, pen_.y + shelf_ + 1};
      shelf_ = 0;
    }
    if (pen_.y + h + 1 > kAtlasSize) {
      stbtt_FreeSDF(pixels, nullptr);
      // From here on Find stops baking, even for a character small enough to fit.
      full_ = true;
      return glyphs_[cp] = glyphs_[U'?'];
    }
    for (int row = 0; row < h; ++row)
      std::memcpy(&atlas_[static_cast<std::size_t>(pen_.y + row) * kAtlasSize + pen_.x],
                  pixels + static_cast<std::size_t>(row) * w, static_cast<std::size_t>(w));
    stbtt_FreeSDF(pixels, nullptr);
    const float texel = 1.0f / kAtlasSize;
    g.uvMin = glm::vec2(pen_) * texel;
    g.uvMax = glm::vec2(pen_ + glm::ivec2(w, h)) * texel;
    g.offset = glm::vec2(xoff, yoff) / kBakeSize;
    g.size = glm::vec2(w, h) / kBakeSize;
    pen_.x += w + 1;
    shelf_ = std::max(shelf_, h);
    ++revision_;
  }
  return glyphs_[cp] = g;
}

const Glyph& Font::Find(char32_t codepoint) const {
  const auto it = glyphs_.find(codepoint);
  if (it != glyphs_.end()) return it->second;
  if (full_) return glyphs_[U'?'];
  return Bake(codepoint);
}

float Font::Kerning(char32_t a, char32_t b) const {
  return static_cast<float>(stbtt_GetCodepointKernAdvance(Info(info_), static_cast<int>(a),
                                                          static_cast<int>(b))) *
         scale_;
}

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    // The last byte needed is at i + extra, so a sequence cut off by the end of the text is caught
    // before it is read.
    if (extra < 0 || i + static_cast<std::size_t>(extra) >= text.size()) {
      out.push_back(U'\uFFFD');
      ++i;
      continue;
    }
    // The mask keeps the lead byte's payload bits. For E2 82 AC, extra is 2 and the mask 0x0F,
    // giving 2, then 0x82, then 0x20AC.
    char32_t cp = extra == 0 ? c : (c & (0x3F >> extra));
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      const auto cc = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      if ((cc & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (cc & 0x3F);
    }
    if (!ok) {
      out.push_back(U'\uFFFD');
      // Only the lead byte is skipped, so the byte that broke the sequence gets decoded in its own
      // right.
      ++i;
      continue;
    }
    out.push_back(cp);
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

}  // namespace Engine
