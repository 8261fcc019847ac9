/*
 * Two routes lead to a vibration: the bridge's "Vibrate" method, which checks its arguments, and
 * DeviceDefault, which needs no check. Both end in Play, which logs the pulse, starts the shake
 * and then emits the signal. The class enters JavaRuntime's table during static initialisation.
 */
#include "platform/android/Vibration.h"

#include <fmt/format.h>

#include "platform/android/JavaArgs.h"
#include "platform/android/JavaClass.h"
#include "platform/android/VibrationShake.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"

namespace Android {
namespace {

void Play(const VibrationPulse& pulse) {
  if (pulse.amplitude < 0)
    Engine::Debug::Log(fmt::format("vibrate {} ms at the default amplitude", pulse.milliseconds));
  else
    Engine::Debug::Log(fmt::format("vibrate {} ms at amplitude {}", pulse.milliseconds, pulse.amplitude));
  // With no current world the shake is skipped, but the log line and the signal still go out.
  if (Engine::World* world = Engine::World::Current()) world->Get<VibrationShake>().Start(pulse);
  Vibration::Played().Emit(pulse);
}

JavaValue Vibrate(std::span<const JavaValue> args) {
  const int ms = ArgAs<int>(args, 0, "Vibrate");
  const int amplitude = ArgAs<int>(args, 1, "Vibrate");
  // Both checks come before Play, so a rejected call leaves no log line, shake or signal. For
  // amplitude, -1 passes as the default, while 0, -2 and 256 throw.
  if (ms <= 0) throw JavaException("Vibrate: timings must be positive, got " + std::to_string(ms));
  if (amplitude != -1 && (amplitude < 1 || amplitude > 255))
    throw JavaException("Vibrate: amplitude must be between 1 and 255, got " + std::to_string(amplitude));
  Play({ms, amplitude});
  return {};
}

JavaValue CreateInstance(std::span<const JavaValue> args) {
  // The real plug-in keeps the activity to reach the vibrator service; the
  // stand-in only checks that one was given.
  (void)ArgAs<JavaObject>(args, 0, "createInstance");
  return JavaObject::Make(std::string(Vibration::kPluginClass), {{"Vibrate", Vibrate}});
}

// The variable exists only for its initialiser, which does the registering.
const bool kRegistered = [] {
  JavaClassDef def;
  def.staticMethods["createInstance"] = CreateInstance;
  JavaRuntime::Register(std::string(Vibration::kPluginClass), std::move(def));
  return true;
}();

}  // namespace

void Vibration::DeviceDefault() { Play({kDefaultMilliseconds, -1}); }

Engine::Signal<const VibrationPulse&>& Vibration::Played() {
  static Engine::Signal<const VibrationPulse&> played;
  return played;
}

}  // namespace Android
