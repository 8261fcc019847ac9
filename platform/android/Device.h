#pragma once
// The desktop stand-in of the phone the game runs on: its platform version
// (API level), the apps that can be launched, and the toasts on screen.
//
// The settings come from android_device.json in the data folder when it
// exists, for example
//   {"sdkInt": 25, "launchablePackages": ["com.example.other"]}
// A file with a fault is refused as a whole (the defaults stay) with one
// error line naming the member.
//
// Toasts show one after another, as on a phone: each for its duration
// (2 s short, 3.5 s long), then the next one.

#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/System.h"

namespace Engine {
class World;
}

namespace Android {

class Device : public Engine::System {
 public:
  struct Settings {
    /// The platform version number (Build.VERSION.SDK_INT).
    int sdkInt = 33;
    /// Packages with a launch entry (the package manager's launch intents).
    std::vector<std::string> launchablePackages;
  };
  /// A toast: its text, when it appears and for how long (real seconds).
  struct Toast {
    std::string text;
    double shownAt = 0;
    double duration = 0;
  };

  /// Seconds a toast stays for the two lengths of the toast class.
  static constexpr double ShortToastSeconds = 2.0;
  static constexpr double LongToastSeconds = 3.5;
  /// Name of the settings file in the data folder.
  static constexpr std::string_view SettingsFile = "android_device.json";

  explicit Device(Engine::World& world);

  /// The device of the current world.
  static Device& Current();

  /// Reads settings from a JSON text; an error names `source` and the member at fault.
  struct Parsed {
    Settings settings;
    std::string error;
  };
  static Parsed ParseSettings(std::string_view text, std::string_view source);

  Settings settings;

  /// Queues a toast; `longDuration` picks the long length. Writes the log line "Toast: <text>".
  void ShowToast(std::string text, bool longDuration);
  /// The toast on screen now, if any.
  std::optional<Toast> VisibleToast() const;

 private:
  bool _window = false;
  bool _viewMade = false;
  mutable std::deque<Toast> _toasts;
};

}  // namespace Android
