#pragma once
// Desktop stand-in of the maker's native vibration plug-in and of the device's
// default vibration.
//
// The plug-in is reached through the bridge by its class name,
// "com.corvello.utilslibrary.Utils": the static "createInstance" takes the
// current activity and returns the plug-in instance, whose "Vibrate" takes a
// duration in milliseconds (> 0) and an amplitude (1..255, or -1 for the
// device's default strength), as the platform's one-shot vibration does; other
// values fail with JavaException as they would on a device.
//
// On the desktop a vibration is a log line ("vibrate 40 ms at amplitude 100"),
// a shake of the main camera in a window (VibrationShake.h) and a notice to
// whoever listens.

#include <string_view>

#include "platform/engine/Signal.h"

namespace Android {

/// One vibration as the device would play it.
struct VibrationPulse {
  int milliseconds = 0;  ///< duration, > 0
  int amplitude = 0;     ///< 1..255; -1 for the device's default strength
};

class Vibration {
 public:
  /// The plug-in's class name on the bridge.
  static constexpr std::string_view kPluginClass = "com.corvello.utilslibrary.Utils";
  /// Length of the device's default vibration, as phones commonly play it.
  static constexpr int kDefaultMilliseconds = 400;

  /// Plays the device's default vibration (no plug-in needed).
  static void DeviceDefault();

  /// Every vibration played, plug-in or default, in order.
  static Engine::Signal<const VibrationPulse&>& Played();
};

}  // namespace Android
