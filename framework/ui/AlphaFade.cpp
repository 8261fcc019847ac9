/*
 * Fades by reading and writing the graphic's colour through a checked reference. Each step fetches
 * the colour afresh and replaces its alpha, so colour changes made elsewhere during the fade
 * survive.
 */
#include "framework/ui/AlphaFade.h"

#include "platform/motion/Tweens.h"
#include "platform/ui/Graphic.h"

namespace Kestrane {

Engine::Tween FadeAlpha(Engine::Graphic& graphic, float alpha, float duration) {
  Engine::Ref<Engine::Graphic> target = &graphic;
  return Engine::Tweens::To(
      [target] { return target ? target->color().a : 0.0f; },
      [target](float a) {
        if (!target) return;
        Engine::Color c = target->color();
        c.a = a;
        target->setColor(c);
      },
      alpha, duration, &graphic);
}

}  // namespace Kestrane
