#pragma once
// A swinging decoration (a hanging sign, a trailer) whose animator follows
// the drive: it swings down and then sideways while the vehicle stands, up
// while it drives forward, and back while it drives backward.

#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace Engine {
class Animator;
}

class AnimationSwinging : public Engine::Behaviour {
 public:
  enum class AnimationType { idle = 0, SwingRightLeft = 1, SwingUp = 2, SwingDown = 3, SwingBack = 4 };

  // The registered swinging part: the last one created wins; nothing reads it.
  static Engine::Ref<AnimationSwinging> ins;

  // Seconds from swinging down to swinging sideways while standing.
  static constexpr float kSideSwingDelay = 0.3f;

  void Awake() override;   // takes `ins` and the animator of its object
  void Update() override;  // the swing rule, from the registered drive control
  // Sets the animator's booleans for one kind of swing; out-of-range values are refused.
  void SetAnimationSwing(AnimationType type);
  // After kSideSwingDelay of game time: the sideways swing.
  Engine::Routine SwingRightLeft();

 private:
  Engine::Ref<Engine::Animator> animSwing;
  std::string SPEED_KEY = "Speed";
  std::string RIGHTLEFT = "RightLeft";
  std::string SWINGDOWN = "SwingDown";
  std::string BACK_KEY = "Back";
};
