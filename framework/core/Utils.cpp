/*
 * Plays haptic pulses through a Java plug-in object, answers questions about the first touch, and
 * offers small colour, distance, package, curve and layer helpers. Awake gathers what vibration
 * needs; each named vibration then checks the player's option and the API-level flag before
 * Vibrate calls the plug-in. The static helpers use none of that state, so they work without an
 * instance.
 */
#include "framework/core/Utils.h"

#include <fmt/format.h>

#include "framework/data/Preference.h"
#include "platform/android/AndroidPlayer.h"
#include "platform/android/JavaClass.h"
#include "platform/android/Vibration.h"
#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "platform/engine/Random.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"

namespace Kestrane {

// The vibrations can be bound to buttons and delayed calls by name.
STACKWAY_REGISTER_TYPE(Utils, "Kestrane::Utils") {
  type.Method("VibrateFlash", &Utils::VibrateFlash)
      .Method("VibrateLight", &Utils::VibrateLight)
      .Method("VibrateMedium", &Utils::VibrateMedium)
      .Method("VibrateHeavy", &Utils::VibrateHeavy);
}

namespace {

struct Pulse {
  int milliseconds;
  int amplitude;
};

// Duration and amplitude handed to the plug-in, by level.
constexpr Pulse kPulses[] = {{6, 20}, {20, 40}, {40, 100}, {80, 255}};

constexpr int kCustomizableAbove = 25;

bool VibrationOn() {
  // Get gives null once Preference has shut down, which counts as vibration off.
  const Preference* p = Preference::Get();
  return p && p->VibrationOn();
}

}  // namespace

// The activity comes first because createInstance takes it as its argument.
void Utils::Awake() {
  try {
    activityContext = Android::JavaClass(std::string(Android::PlayerClassName))
                          .GetStatic<Android::JavaObject>("currentActivity");
    plugin = Android::JavaClass(std::string(Android::Vibration::kPluginClass))
                 .CallStatic<Android::JavaObject>("createInstance", activityContext);
    // Read last, so a Java exception in an earlier step leaves the flag false: Flash, Light and
    // Medium then do nothing and Heavy takes the device default. The comparison is strict, so
    // level 25 gives false and 26 gives true.
    _vibrationCustomizable =
        Android::JavaClass("android.os.Build$VERSION").GetStatic<int>("SDK_INT") > kCustomizableAbove;
  } catch (const Android::JavaException& e) {
    Engine::Debug::LogError(fmt::format("[Utils] vibration set-up failed: {}", e.what()));
  }
}

void Utils::Vibrate(VibrationLevel level) {
  // The enum value is the index, so the table needs one row per level in the enum's order: Medium
  // is 2 and gives 40 ms at amplitude 100.
  const Pulse& p = kPulses[static_cast<int>(level)];
  try {
    plugin.Call("Vibrate", p.milliseconds, p.amplitude);
  } catch (const Android::JavaException& e) {
    Engine::Debug::LogError(fmt::format("[Utils] vibration failed: {}", e.what()));
  }
}

void Utils::VibrateFlash() {
  if (VibrationOn() && _vibrationCustomizable) Vibrate(VibrationLevel::Flash);
}

void Utils::VibrateLight() {
  if (VibrationOn() && _vibrationCustomizable) Vibrate(VibrationLevel::Light);
}

void Utils::VibrateMedium() {
  if (VibrationOn() && _vibrationCustomizable) Vibrate(VibrationLevel::Medium);
}

void Utils::VibrateHeavy() {
  if (!VibrationOn()) return;
  if (_vibrationCustomizable)
    Vibrate(VibrationLevel::Heavy);
  else
    Android::Vibration::DeviceDefault();
}

void Utils::OnTriggerEnter(Engine::Collider&) { Android::Vibration::DeviceDefault(); }

Engine::Color Utils::ColorFromUint(unsigned int hex) {
  // Each channel is shifted down, masked to 8 bits and scaled to 0..1: 0xFF8000 gives red 1, green
  // 128/255 (about 0.502) and blue 0.
  return Engine::Color{static_cast<float>((hex >> 16) & 0xFF) / 255.0f, static_cast<float>((hex >> 8) & 0xFF) / 255.0f,
                       static_cast<float>(hex & 0xFF) / 255.0f, 1.0f};
}

float Utils::LandDistance(Engine::Vector3 v1, Engine::Vector3 v2) {
  // Only x and z enter the length: (0, 5, 0) and (3, 9, 4) are 5 apart.
  return glm::length(Engine::Vector2(v1.x - v2.x, v1.z - v2.z));
}

bool Utils::NonUIHold() {
  if (Engine::Input::touchCount() < 1) return false;
  const Engine::Touch t = Engine::Input::GetTouch(0);
  // The frame in which the touch begins counts as holding too, so NonUIHold and NonUITapped can
  // both be true in it.
  return t.phase != Engine::TouchPhase::Ended && t.phase != Engine::TouchPhase::Canceled &&
         !Engine::EventSystem::IsPointerOverUI(t.fingerId);
}

bool Utils::NonUITapped() {
  if (Engine::Input::touchCount() < 1) return false;
  const Engine::Touch t = Engine::Input::GetTouch(0);
  return t.phase == Engine::TouchPhase::Began && !Engine::EventSystem::IsPointerOverUI(t.fingerId);
}

bool Utils::TouchReleased() {
  if (Engine::Input::touchCount() < 1) return false;
  const Engine::TouchPhase phase = Engine::Input::GetTouch(0).phase;
  return phase == Engine::TouchPhase::Ended || phase == Engine::TouchPhase::Canceled;
}

Engine::Vector2 Utils::TouchPosition() { return Engine::Input::GetTouch(0).position; }

bool Utils::IsAppInstalled(std::string_view bundleId) {
  if (bundleId.empty()) return false;
  try {
    const auto activity =
        Android::JavaClass(std::string(Android::PlayerClassName)).GetStatic<Android::JavaObject>("currentActivity");
    const auto packages = activity.Call<Android::JavaObject>("getPackageManager");
    // Android returns a null intent for a package that is absent or has no launch entry, so
    // testing the returned object gives the answer.
    return static_cast<bool>(packages.Call<Android::JavaObject>("getLaunchIntentForPackage", std::string(bundleId)));
  } catch (const Android::JavaException&) {
    return false;
  }
}

float Utils::RandomCurveValue(const AnimationCurve& curve) {
  if (curve.keys.empty()) {
    Engine::Debug::LogError("[Utils] RandomCurveValue: the curve has no keys");
    return 0.0f;
  }
  // The first and last keys set the range, so the keys must stand in time order.
  return curve.Evaluate(Engine::Random::Range(curve.keys.front().time, curve.keys.back().time));
}

void Utils::SetLayerRecursively(Engine::Object* go, int layerNumber) {
  if (!go) return;
  go->setLayer(layerNumber);
  Engine::Transform& t = go->transform();
  // Goes depth first, parent before children. The null test above matters only for the caller's
  // argument, as a child is passed by the address of a reference.
  for (int i = 0; i < t.childCount(); ++i) SetLayerRecursively(&t.GetChild(i)->gameObject(), layerNumber);
}

}  // namespace Kestrane
