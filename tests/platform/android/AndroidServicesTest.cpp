/*
 * Drives the Android device layer through the same Java bridge calls an app would make, and
 * through Device directly. Settings text decides the reported SDK_INT and the launchable packages,
 * while toasts queue up and run out as world time is stepped. DeviceWorld gives each check its own
 * data directory and a world built on it, so the settings must be on disk before the world exists.
 * The last test follows a toast on to the panel and label that display it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "platform/android/AndroidPlayer.h"
#include "platform/android/Device.h"
#include "platform/android/JavaClass.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"

namespace Android {
namespace {

struct DeviceWorld {
  // The random suffix keeps test processes that run side by side out of each other's directory.
  std::filesystem::path data = std::filesystem::temp_directory_path() /
                               ("stackway-android-" + std::to_string(std::random_device{}()));
  std::unique_ptr<Engine::World> world;
  explicit DeviceWorld(const char* settings = nullptr) {
    std::filesystem::create_directories(data);
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // world is built. With null settings no file is written and the defaults apply.
    if (settings) std::ofstream(data / Device::SettingsFile) << settings;
    world = std::make_unique<Engine::World>(Engine::WorldConfig{.dataDir = data});
  }
  ~DeviceWorld() {
    // The world goes first, because members are otherwise destroyed after this body and it would
    // outlive its own data directory.
    world.reset();
    // With an error code remove_all reports failure instead of throwing, which would end the
    // program if it happened in a destructor.
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
  }
};

JavaObject Activity() { return JavaClass(std::string(PlayerClassName)).GetStatic<JavaObject>("currentActivity"); }

TEST(AndroidDevice, ThePlatformVersionAndLaunchablePackagesComeFromTheSettings) {
  struct Case {
    const char* settings;
    int sdkInt;
    bool otherAppLaunchable;
    bool errorLine;
  };
  // A missing file gives version 33 and no launchable package. A value of the wrong type or an
  // unknown key leaves those defaults in place and logs one error, so the text "25" does not count
  // as the number 25.
  const Case cases[] = {
      {nullptr, 33, false, false},
      {R"({"sdkInt": 25, "launchablePackages": ["com.example.other"]})", 25, true, false},
      {R"({"sdkInt": "25"})", 33, false, true},
      {R"({"launchablePackages": "com.example.other"})", 33, false, true},
      {R"({"sdk": 25})", 33, false, true},
  };
  for (const auto& c : cases) {
    // The capture starts before the world, so errors logged while the world is being built are
    // counted too.
    Engine::LogCapture log;
    DeviceWorld w(c.settings);
    EXPECT_EQ(JavaClass("android.os.Build$VERSION").GetStatic<int>("SDK_INT"), c.sdkInt) << c.settings;
    auto packages = Activity().Call<JavaObject>("getPackageManager");
    auto intent = packages.Call<JavaObject>("getLaunchIntentForPackage", "com.example.other");
    // A package that cannot be launched gives a null object, which converts to false, and not an
    // exception.
    EXPECT_EQ(static_cast<bool>(intent), c.otherAppLaunchable) << c.settings;
    if (intent) {
      EXPECT_EQ(intent.Call<std::string>("getPackage"), "com.example.other");
    }
    EXPECT_FALSE(packages.Call<JavaObject>("getLaunchIntentForPackage", "com.example.missing"));
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), c.errorLine ? 1u : 0u) << c.settings;
  }
}

TEST(AndroidDevice, ToastsShowOneAfterAnotherWithALogLine) {
  DeviceWorld w;
  Engine::LogCapture log;
  JavaClass toast("android.widget.Toast");
  const int shortLength = toast.GetStatic<int>("LENGTH_SHORT");
  const int longLength = toast.GetStatic<int>("LENGTH_LONG");
  // Both toasts are shown at once: each gets its log line immediately, but the second waits until
  // the first has run out.
  toast.CallStatic<JavaObject>("makeText", Activity(), "first", shortLength).Call("show");
  toast.CallStatic<JavaObject>("makeText", Activity(), "second", longLength).Call("show");
  EXPECT_TRUE(log.Contains("Toast: first"));
  EXPECT_TRUE(log.Contains("Toast: second"));
  auto& device = Device::Current();
  ASSERT_TRUE(device.VisibleToast());
  EXPECT_EQ(device.VisibleToast()->text, "first");
  w.world->StepSeconds(Device::ShortToastSeconds + 0.05);
  ASSERT_TRUE(device.VisibleToast());
  EXPECT_EQ(device.VisibleToast()->text, "second");
  // The second toast began when the first ended, 0.05 s before this wait, so a full long duration
  // carries the clock just past its end.
  w.world->StepSeconds(Device::LongToastSeconds);
  EXPECT_FALSE(device.VisibleToast());
  // A toast needs a context and a known length.
  EXPECT_THROW(toast.CallStatic<JavaObject>("makeText", JavaObject(), "x", shortLength), JavaException);
  EXPECT_THROW(toast.CallStatic<JavaObject>("makeText", Activity(), "x", 7), JavaException);
}

}  // namespace
}  // namespace Android

#include "platform/android/ToastView.h"
#include "platform/engine/Object.h"
#include "platform/ui/Text.h"

namespace Android {
namespace {

TEST(ToastView, ShowsTheCurrentToastAndNothingAfterIt) {
  DeviceWorld w;
  ToastView* view = ToastView::Create();
  EXPECT_FALSE(view->panel()->activeSelf());
  // This goes straight to the device without the bridge; false asks for the short duration, as the
  // wait below shows.
  Device::Current().ShowToast("No internet connection. Try again", false);
  // The view picks up the new toast when the world steps, so one step is needed before the panel
  // is checked.
  w.world->Step();
  ASSERT_TRUE(view->panel()->activeSelf());
  EXPECT_EQ(view->label()->text(), "No internet connection. Try again");
  w.world->StepSeconds(Device::ShortToastSeconds + 0.1);
  EXPECT_FALSE(view->panel()->activeSelf());
}

}  // namespace
}  // namespace Android
