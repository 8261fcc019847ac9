#pragma once

namespace Engine {

// The shape of a tween's progress over its duration: Penner's easing equations.
// Values are stable: level data stores them as integers.
enum class Ease {
  Linear = 0,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InElastic, OutElastic, InOutElastic,
  InBack, OutBack, InOutBack,
  InBounce, OutBounce, InOutBounce,
};

// The overshoot of the back easings unless a tween sets its own (about 10% past the end).
inline constexpr float kDefaultOvershoot = 1.70158f;

// The eased progress for a linear progress t in [0, 1]. Every easing maps 0 to 0 and
// 1 to 1; the back and elastic ones leave [0, 1] in between. `overshoot` shapes the back
// easings only.
float Evaluate(Ease ease, float t, float overshoot = kDefaultOvershoot);

}  // namespace Engine
