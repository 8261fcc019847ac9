#pragma once
// SceneShield: a full-screen image that covers what lies beneath it, fading in
// to a chosen opacity and out again. Fades tween the image's alpha only; the
// colour channels are never changed. A new fade stops the running one where it
// stands without completing it, so a Hide before a Show's fade ends means the
// Show's callback never runs, and a Show during a Hide's fade keeps the shield up.

#include <functional>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/motion/Tween.h"
#include "platform/ui/Image.h"

namespace Kestrane {

class SceneShield : public Engine::Behaviour {
 public:
  /// Level data: the covering image.
  Engine::Ref<Engine::Image> image;
  /// The current fade, kept so the next fade can stop it.
  Engine::Tween tween;

  /// Activates the shield and fades it in over 0.5 s to `opacity` (alpha, 0 to 1)
  /// from its current alpha; `onComplete` (may be empty) runs when the fade completes.
  /// A kind of shield with more to show (the loading cover's icon) shows it too.
  virtual void Show(float opacity, std::function<void()> onComplete);
  /// Fades out over 0.5 s, then deactivates the shield (with all it shows).
  virtual void Hide();
  /// Stops the current fade, if any, where it stands.
  void StopTween();

  void Awake() override;

 protected:
  /// Fade time of every shield fade, seconds.
  static constexpr float kFadeSeconds = 0.5f;
};

}  // namespace Kestrane
