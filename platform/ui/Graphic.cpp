/*
 * Multiplies colour and tint channel by channel, so a half-faded graphic (alpha 0.5) under a 0.5
 * tint draws at alpha 0.25.
 */
#include "platform/ui/Graphic.h"

namespace Engine {

Color Graphic::drawColor() const {
  return {color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b, color_.a * tint_.a};
}

void Graphic::Reflect(TypeBuilder<Graphic>& type) {
  type.Field("color", &Graphic::color_).Field("raycastTarget", &Graphic::raycastTarget_);
}

STACKWAY_REGISTER_TYPE(Graphic, "Engine::Graphic") { Graphic::Reflect(type); }

}  // namespace Engine
