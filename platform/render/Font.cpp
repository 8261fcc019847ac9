#include "platform/render/Font.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>

#include <stb/stb_truetype.h>

namespace Engine {
namespace {

constexpr float kBakeSize = 48.0f;  // em size of the baked distance fields, in texels
constexpr int kAtlasWidth = 1024;

const stbtt_fontinfo* Info(const std::vector<std::uint8_t>& bytes) {
  return reinterpret_cast<const stbtt_fontinfo*>(bytes.data());
}

// The characters baked: printable ASCII, Latin-1 and a few common signs.
std::vector<char32_t> BakedSet() {
  std::vector<char32_t> set;
  for (char32_t c = 32; c < 127; ++c) set.push_back(c);
  for (char32_t c = 160; c < 256; ++c) set.push_back(c);
  for (char32_t c : {U'\u2013', U'\u2014', U'\u2018', U'\u2019', U'\u201C', U'\u201D', U'\u2022',
                     U'\u2026', U'\u20AC', U'\u2190', U'\u2192', U'\u2191', U'\u2193', U'\u2605'})
    set.push_back(c);
  return set;
}

}  // namespace

std::shared_ptr<Font> Font::Load(const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = "cannot open font file " + path;
    return nullptr;
  }
  std::ostringstream buffer;
  buffer << in.rdbuf();
  std::shared_ptr<Font> font(new Font());
  font->data_ = buffer.str();
  font->info_.resize(sizeof(stbtt_fontinfo));
  auto* info = reinterpret_cast<stbtt_fontinfo*>(font->info_.data());
  const auto* bytes = reinterpret_cast<const unsigned char*>(font->data_.data());
  if (font->data_.size() < 12 || stbtt_GetFontOffsetForIndex(bytes, 0) < 0 ||
      stbtt_InitFont(info, bytes, stbtt_GetFontOffsetForIndex(bytes, 0)) == 0) {
    if (error) *error = "not a TrueType font: " + path;
    return nullptr;
  }
  const float bakeScale = stbtt_ScaleForMappingEmToPixels(info, kBakeSize);
  font->scale_ = bakeScale / kBakeSize;
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(info, &ascent, &descent, &gap);
  font->ascent_ = static_cast<float>(ascent) * font->scale_;
  font->lineHeight_ = static_cast<float>(ascent - descent + gap) * font->scale_;

  // Bake every glyph's distance field, then pack them on shelves.
  struct Baked {
    char32_t cp;
    unsigned char* pixels;
    int w, h, xoff, yoff;
    int advance;
  };
  std::vector<Baked> baked;
  const float onEdge = 128.0f;
  for (char32_t cp : BakedSet()) {
    if (stbtt_FindGlyphIndex(info, static_cast<int>(cp)) == 0 && cp != U'?') continue;
    Baked b{cp, nullptr, 0, 0, 0, 0, 0};
    int lsb = 0;
    stbtt_GetCodepointHMetrics(info, static_cast<int>(cp), &b.advance, &lsb);
    b.pixels = stbtt_GetCodepointSDF(info, bakeScale, static_cast<int>(cp), kSpread,
                                     static_cast<unsigned char>(onEdge), onEdge / kSpread, &b.w,
                                     &b.h, &b.xoff, &b.yoff);
    baked.push_back(b);
  }
  int x = 1, y = 1, shelf = 0;
  std::vector<glm::ivec2> at(baked.size());
  for (std::size_t i = 0; i < baked.size(); ++i) {
    if (x + baked[i].w + 1 > kAtlasWidth) {
      x = 1;
      y += shelf + 1;
      shelf = 0;
    }
    at[i] = {x, y};
    x += baked[i].w + 1;
    shelf = std::max(shelf, baked[i].h);
  }
  int height = 64;
  while (height < y + shelf + 1) height *= 2;
  font->atlasWidth_ = kAtlasWidth;
  font->atlasHeight_ = height;
  font->atlas_.assign(static_cast<std::size_t>(kAtlasWidth) * height, 0);
  for (std::size_t i = 0; i < baked.size(); ++i) {
    const Baked& b = baked[i];
    for (int row = 0; row < b.h; ++row)
      std::memcpy(&font->atlas_[static_cast<std::size_t>(at[i].y + row) * kAtlasWidth + at[i].x],
                  b.pixels + static_cast<std::size_t>(row) * b.w, static_cast<std::size_t>(b.w));
    Glyph g;
    const glm::vec2 texel(1.0f / kAtlasWidth, 1.0f / height);
    g.uvMin = glm::vec2(at[i]) * texel;
    g.uvMax = glm::vec2(at[i] + glm::ivec2(b.w, b.h)) * texel;
    g.offset = glm::vec2(b.xoff, b.yoff) / kBakeSize;
    g.size = glm::vec2(b.w, b.h) / kBakeSize;
    g.advance = static_cast<float>(b.advance) * font->scale_;
    font->glyphs_[b.cp] = g;
    if (b.pixels) stbtt_FreeSDF(b.pixels, nullptr);
  }
  font->fallback_ = font->glyphs_.count(U'?') ? font->glyphs_[U'?'] : Glyph{};
  return font;
}

const Glyph& Font::Find(char32_t codepoint) const {
  const auto it = glyphs_.find(codepoint);
  return it == glyphs_.end() ? fallback_ : it->second;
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
    if (extra < 0 || i + static_cast<std::size_t>(extra) >= text.size()) {
      out.push_back(U'\uFFFD');
      ++i;
      continue;
    }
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
      ++i;
      continue;
    }
    out.push_back(cp);
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

}  // namespace Engine
