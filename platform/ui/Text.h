#pragma once

#include <memory>
#include <string>

#include "platform/ui/Graphic.h"
#include "platform/ui/TextAnchor.h"
#include "platform/ui/TextLayout.h"

namespace Engine {

class Font;

/// A text label in the element's rectangle, in the shipped DejaVu Sans.
class Text : public Graphic {
 public:
  const std::string& text() const { return text_; }
  void setText(std::string text) { text_ = std::move(text); }
  float fontSize() const { return fontSize_; }
  void setFontSize(float size) { fontSize_ = size; }
  TextAnchor alignment() const { return alignment_; }
  void setAlignment(TextAnchor a) { alignment_ = a; }

  /// The laid-out text for a rectangle `rect` (cached until something changes);
  /// empty when no font could be loaded.
  const TextLayoutResult& Layout(Vector2 rectMin, Vector2 rectMax);
  /// The font it is drawn in (null when the font file is missing).
  std::shared_ptr<const Font> font() const;

  /// Level data fields: "text", "fontSize", "alignment", "wrap", "lineSpacing", plus Graphic's.
  static void Reflect(TypeBuilder<Text>& type);

  bool wrap = true;          ///< break lines at the rectangle's right edge
  float lineSpacing = 1.0f;  ///< multiplies the font's line height

 private:
  std::string text_;
  float fontSize_ = 40.0f;  ///< em size in reference units
  TextAnchor alignment_ = TextAnchor::UpperLeft;

  struct Key {
    std::string text;
    float size = 0, spacing = 0;
    TextAnchor anchor = TextAnchor::UpperLeft;
    bool wrap = true;
    Vector2 min{0}, max{0};
    bool operator==(const Key&) const = default;
  };
  Key cachedKey_;
  bool cached_ = false;
  TextLayoutResult cachedLayout_;
};

}  // namespace Engine
