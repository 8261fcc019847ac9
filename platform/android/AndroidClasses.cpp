// The Android classes the desktop bridge offers: the player's current
// activity with its package manager, the platform version, and toasts.

#include <algorithm>

#include "platform/android/AndroidPlayer.h"
#include "platform/android/Device.h"
#include "platform/android/JavaArgs.h"
#include "platform/android/JavaRuntime.h"

namespace Android {
namespace {

// makeText accepts only these two values, and the toast compares its duration with kLengthLong to
// pick the long display time.
constexpr int kLengthShort = 0;
constexpr int kLengthLong = 1;

JavaObject MakeIntent(std::string package) {
  return JavaObject::Make("android.content.Intent",
                          {{"getPackage", [package](std::span<const JavaValue>) { return JavaValue(package); }}});
}

// A package outside the launchable list yields an empty value rather than an exception.
// Call<JavaObject> turns that into a null handle, so callers can test the intent for null.
JavaObject MakePackageManager() {
  return JavaObject::Make(
      "android.content.pm.PackageManager",
      {{"getLaunchIntentForPackage", [](std::span<const JavaValue> args) {
          const auto& package = ArgAs<std::string>(args, 0, "getLaunchIntentForPackage");
          const auto& launchable = Device::Current().settings.launchablePackages;
          if (std::find(launchable.begin(), launchable.end(), package) == launchable.end()) return JavaValue();
          return JavaValue(MakeIntent(package));
        }}});
}

// Builds a new object on each read of currentActivity. Handles compare by instance, so two reads
// give activities that are not equal.
JavaObject MakeActivity() {
  return JavaObject::Make("android.app.Activity", {{"getPackageManager", [](std::span<const JavaValue>) {
                                                      return JavaValue(MakePackageManager());
                                                    }}});
}

// Making the toast displays nothing; each call of "show" queues the text again on the device
// current at that moment.
JavaObject MakeToast(std::string text, int duration) {
  return JavaObject::Make("android.widget.Toast", {{"show", [text, duration](std::span<const JavaValue>) {
                                                     Device::Current().ShowToast(text, duration == kLengthLong);
                                                     return JavaValue();
                                                   }}});
}

// The initializer of this constant registers the classes during static initialization. Fields are
// therefore functions evaluated on each read: SDK_INT needs Device::Current, which requires a
// world, and reading it here would be too early.
const bool registered = [] {
  JavaClassDef player;
  player.staticFields["currentActivity"] = [] { return JavaValue(MakeActivity()); };
  JavaRuntime::Register(std::string(PlayerClassName), std::move(player));

  JavaClassDef version;
  version.staticFields["SDK_INT"] = [] { return JavaValue(Device::Current().settings.sdkInt); };
  JavaRuntime::Register("android.os.Build$VERSION", std::move(version));

  JavaClassDef toast;
  toast.staticFields["LENGTH_SHORT"] = [] { return JavaValue(kLengthShort); };
  toast.staticFields["LENGTH_LONG"] = [] { return JavaValue(kLengthLong); };
  toast.staticMethods["makeText"] = [](std::span<const JavaValue> args) {
    // ArgAs demands the exact type, so an empty value fails there; the test below catches a
    // JavaObject handle that is itself null.
    const auto& context = ArgAs<JavaObject>(args, 0, "makeText");
    if (!context) throw JavaException("makeText: the context is null");
    const auto& text = ArgAs<std::string>(args, 1, "makeText");
    const int duration = ArgAs<int>(args, 2, "makeText");
    if (duration != kLengthShort && duration != kLengthLong) throw JavaException("makeText: unknown duration");
    return JavaValue(MakeToast(text, duration));
  };
  JavaRuntime::Register("android.widget.Toast", std::move(toast));
  return true;
}();

}  // namespace
}  // namespace Android
