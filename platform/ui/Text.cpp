/*
 * Turns a label's text and settings into placed glyphs and keeps the latest result. Layout builds
 * a key from the inputs it passes on and lays out again only when that key differs, so setters and
 * the public fields can change freely without marking anything dirty.
 */
#include "platform/ui/Text.h"

#include "platform/engine/World.h"
#include "platform/render/Font.h"
#include "platform/ui/FontLibrary.h"

namespace Engine {

std::shared_ptr<const Font> Text::font() const { return World::Require().Get<FontLibrary>().DefaultFont(); }

const TextLayoutResult& Text::Layout(Vector2 rectMin, Vector2 rectMax) {
  Key key{text_, fontSize_, lineSpacing, alignment_, wrap, rectMin, rectMax};
  if (cached_ && key == cachedKey_) return cachedLayout_;
  cachedLayout_ = {};
  if (const auto f = font()) {
    TextLayoutRequest request;
    request.fontSize = fontSize_;
    request.anchor = alignment_;
    request.wrap = wrap;
    request.lineSpacing = lineSpacing;
    // The decoded text is a temporary that lives until this statement ends, which is enough
    // because the result holds quads and no views.
    cachedLayout_ = LayoutText(*f, DecodeUtf8(text_), rectMin, rectMax, request);
  }
  cachedKey_ = std::move(key);
  cached_ = true;
  return cachedLayout_;
}

void Text::Reflect(TypeBuilder<Text>& type) {
  type.Base<Graphic>()
      .Field("text", &Text::text_)
      .Field("fontSize", &Text::fontSize_)
      .Field("alignment", &Text::alignment_)
      .Field("wrap", &Text::wrap)
      .Field("lineSpacing", &Text::lineSpacing);
}

STACKWAY_REGISTER_TYPE(Text, "Engine::Text") { Text::Reflect(type); }

}  // namespace Engine
