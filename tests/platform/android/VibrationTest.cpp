#include "platform/android/Vibration.h"

#include <gtest/gtest.h>

#include "platform/android/JavaClass.h"
#include "platform/engine/Log.h"

namespace Android {
namespace {

JavaObject SomeActivity() { return JavaObject::Make("test.Activity", {}); }

TEST(Vibration, ThePluginVibratesWithTheGivenDurationAndAmplitude) {
  std::vector<std::pair<int, int>> played;
  Engine::Connection c = Vibration::Played().Subscribe(
      [&](const VibrationPulse& p) { played.emplace_back(p.milliseconds, p.amplitude); });
  Engine::LogCapture log;
  JavaObject plugin = JavaClass(std::string(Vibration::kPluginClass)).CallStatic<JavaObject>("createInstance", SomeActivity());
  ASSERT_TRUE(plugin);
  plugin.Call("Vibrate", 40, 100);
  Vibration::DeviceDefault();
  EXPECT_EQ(played, (std::vector<std::pair<int, int>>{{40, 100}, {Vibration::kDefaultMilliseconds, -1}}));
  EXPECT_TRUE(log.Contains("vibrate 40 ms at amplitude 100"));
}

TEST(Vibration, RefusesWhatTheDeviceRefuses) {
  JavaObject plugin = JavaClass(std::string(Vibration::kPluginClass)).CallStatic<JavaObject>("createInstance", SomeActivity());
  const std::pair<int, int> bad[] = {{0, 100}, {-5, 100}, {20, 0}, {20, 256}, {20, -2}};
  for (auto [ms, amplitude] : bad)
    EXPECT_THROW(plugin.Call("Vibrate", ms, amplitude), JavaException) << ms << " " << amplitude;
  EXPECT_THROW(plugin.Call("Vibrate", 20), JavaException);
  EXPECT_THROW(JavaClass(std::string(Vibration::kPluginClass)).CallStatic("createInstance"), JavaException);
}

}  // namespace
}  // namespace Android
