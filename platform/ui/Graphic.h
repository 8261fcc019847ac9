#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/motion/ColorTarget.h"

namespace Engine {

/// Base of the interface elements that draw something (images and text).
/// The colour's alpha fades the element; fades and tweens go through
/// color()/setColor() (the tweening library's ColorTarget). A button tints its graphic while pressed or greyed out
/// without touching the colour itself, so a fade and a tint never fight.
class Graphic : public Behaviour, public ColorTarget {
 public:
  Color color() const override { return color_; }
  void setColor(const Color& c) override { color_ = c; }
  /// Whether pointer presses stop at this element (and it counts as "over the interface").
  bool raycastTarget() const { return raycastTarget_; }
  void setRaycastTarget(bool on) { raycastTarget_ = on; }

  /// The colour it is drawn in: the colour times the tint of its button.
  Color drawColor() const;
  /// Set by a button on its target graphic each frame.
  void setTint(Color tint) { tint_ = tint; }

  /// Level data fields: "color", "raycastTarget".
  static void Reflect(TypeBuilder<Graphic>& type);

 private:
  Color color_ = Color::White();
  bool raycastTarget_ = true;
  Color tint_ = Color::White();
};

}  // namespace Engine
