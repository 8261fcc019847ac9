#pragma once
// The framework's small toolbox: haptic feedback through the maker's native
// vibration plug-in, first-touch queries that ignore touches on interface
// widgets, and a few geometry, colour and object helpers.
//
// The vibration service comes alive only when an object carrying Utils is
// placed in a scene (nothing requests its instance): its creation takes the
// current activity, asks the plug-in class "com.corvello.utilslibrary.Utils"
// for an instance, and reads the platform's API level; timed vibrations with
// an amplitude need a level above 25. A failed step is logged as an error and
// leaves the later steps undone, so vibration then stays silent. Vibrations
// play only while the player's vibration option is on.

#include <string_view>

#include "framework/core/AnimationCurve.h"
#include "framework/core/Singleton.h"
#include "platform/android/JavaObject.h"
#include "platform/engine/Math.h"

namespace Engine {
class Collider;
class Object;
}  // namespace Engine

namespace Kestrane {

class Utils : public Singleton<Utils> {
 public:
  /// Strengths of haptic feedback, each a fixed duration and amplitude.
  enum class VibrationLevel { Flash = 0, Light = 1, Medium = 2, Heavy = 3 };

  /// The current Android activity.
  Android::JavaObject activityContext;
  /// The instance of the native vibration plug-in.
  Android::JavaObject plugin;

  /// Haptic feedback of the named level; Flash, Light and Medium need a
  /// device above API level 25, Heavy falls back to the default vibration.
  void VibrateFlash();
  void VibrateLight();
  void VibrateMedium();
  void VibrateHeavy();

  /// Colour from 0xRRGGBB (bits 24..31 ignored), alpha 1.
  static Engine::Color ColorFromUint(unsigned int hex);
  /// Distance between two points on the ground plane (their heights ignored).
  static float LandDistance(Engine::Vector3 v1, Engine::Vector3 v2);
  /// A first touch exists, is not ending, and is not over an interface element.
  static bool NonUIHold();
  /// A first touch began this frame and is not over an interface element.
  static bool NonUITapped();
  /// A first touch exists and ended or was cancelled this frame.
  static bool TouchReleased();
  /// Screen position of the first touch (pixels from the bottom-left corner);
  /// test for a touch first.
  static Engine::Vector2 TouchPosition();
  /// Whether an Android package with a launch entry is installed; false for an
  /// empty id or when the runtime call fails.
  static bool IsAppInstalled(std::string_view bundleId);
  /// The curve's value at a time drawn uniformly between its first and last
  /// keys (both included); 0, with an error line, for a curve without keys.
  static float RandomCurveValue(const AnimationCurve& curve);
  /// Puts `go` and every descendant, inactive ones included, on layer `layerNumber`.
  static void SetLayerRecursively(Engine::Object* go, int layerNumber);

  void Awake() override;
  void OnTriggerEnter(Engine::Collider& other) override;

 private:
  bool _vibrationCustomizable = false;

  void Vibrate(VibrationLevel level);
};

}  // namespace Kestrane
