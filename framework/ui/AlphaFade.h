#pragma once

#include "platform/motion/Tween.h"

namespace Engine {
class Graphic;
}

namespace Kestrane {

/// Fades the alpha of `graphic` from its current value to `alpha` (0 to 1) over
/// `duration` seconds with the library's default easing; the colour channels stay.
/// The tween dies with the graphic.
Engine::Tween FadeAlpha(Engine::Graphic& graphic, float alpha, float duration);

}  // namespace Kestrane
