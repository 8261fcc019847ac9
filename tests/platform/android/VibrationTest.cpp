/*
 * Calls the vibration plugin through the Java bridge and checks the pulses it reports, the
 * arguments it refuses and the camera shake a pulse causes. A plugin object comes from
 * createInstance, which needs an activity, and then takes a duration in milliseconds followed by
 * an amplitude. The shake has to be sampled during the render phase, because the camera is back in
 * place by the end of the frame.
 */
#include "platform/android/Vibration.h"

#include <gtest/gtest.h>

#include "platform/android/JavaClass.h"
#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"

namespace Android {
namespace {

// An object without methods is enough as an activity here.
JavaObject SomeActivity() { return JavaObject::Make("test.Activity", {}); }

TEST(Vibration, ThePluginVibratesWithTheGivenDurationAndAmplitude) {
  std::vector<std::pair<int, int>> played;
  // The listener writes into played, so the vector is declared first and is therefore destroyed
  // after the connection.
  Engine::Connection c = Vibration::Played().Subscribe(
      [&](const VibrationPulse& p) { played.emplace_back(p.milliseconds, p.amplitude); });
  Engine::LogCapture log;
  JavaObject plugin = JavaClass(std::string(Vibration::kPluginClass)).CallStatic<JavaObject>("createInstance", SomeActivity());
  ASSERT_TRUE(plugin);
  plugin.Call("Vibrate", 40, 100);
  Vibration::DeviceDefault();
  // The device default is reported as a pulse too, with -1 where an amplitude would be.
  EXPECT_EQ(played, (std::vector<std::pair<int, int>>{{40, 100}, {Vibration::kDefaultMilliseconds, -1}}));
  EXPECT_TRUE(log.Contains("vibrate 40 ms at amplitude 100"));
}

TEST(Vibration, RefusesWhatTheDeviceRefuses) {
  JavaObject plugin = JavaClass(std::string(Vibration::kPluginClass)).CallStatic<JavaObject>("createInstance", SomeActivity());
  // Durations of zero or less are refused, and so are amplitudes of 0, 256 and -2. Their
  // neighbours 255 and -1 appear elsewhere in these tests as valid values.
  const std::pair<int, int> bad[] = {{0, 100}, {-5, 100}, {20, 0}, {20, 256}, {20, -2}};
  for (auto [ms, amplitude] : bad)
    EXPECT_THROW(plugin.Call("Vibrate", ms, amplitude), JavaException) << ms << " " << amplitude;
  // Leaving out the amplitude or, below, the activity also throws; no default is filled in.
  EXPECT_THROW(plugin.Call("Vibrate", 20), JavaException);
  EXPECT_THROW(JavaClass(std::string(Vibration::kPluginClass)).CallStatic("createInstance"), JavaException);
}

}  // namespace
}  // namespace Android

namespace Android {
namespace {

// In a window the main camera shakes for the pulse and is back in place at the
// end of every frame; headless runs do not shake.
TEST(VibrationShake, MovesOnlyTheDrawnPictureForThePulsesDuration) {
  for (bool headless : {false, true}) {
    Engine::World world(Engine::WorldConfig{.headless = headless});
    Engine::Object* cam = Engine::Object::Create("Main Camera");
    cam->setTag("MainCamera");
    cam->AddComponent<Engine::Camera>();
    // The resting place is away from the origin, so a shake that reset the camera to zero would be
    // caught.
    cam->transform().setLocalPosition({1, 2, 3});
    struct Probe : Engine::System {
      Engine::Transform* t = nullptr;
      int movedFrames = 0;
      Engine::PhaseMask phases() const override { return Engine::PhaseBit(Engine::SystemPhase::Render); }
      // The comparison adds 1 for each rendered frame in which the camera is away from its resting
      // place.
      void Run(Engine::SystemPhase) override { movedFrames += t->localPosition() != Engine::Vector3(1, 2, 3); }
    };
    Probe& probe = world.Get<Probe>();
    probe.t = &cam->transform();

    JavaClass(std::string(Vibration::kPluginClass))
        .CallStatic<JavaObject>("createInstance", JavaObject::Make("test.Activity", {}))
        .Call("Vibrate", 80, 255);
    // Half a second is far longer than the 80 ms pulse, so the shake is over when the position is
    // compared.
    world.StepSeconds(0.5);
    EXPECT_EQ(cam->transform().localPosition(), Engine::Vector3(1, 2, 3)) << headless;
    if (headless) {
      EXPECT_EQ(probe.movedFrames, 0);
    } else {
      // At 60 frames a second 80 ms is 4.8 frames, and the range of 3 to 6 allows for where the
      // pulse starts and ends.
      EXPECT_GE(probe.movedFrames, 3);  // about 80 ms at 60 frames a second
      EXPECT_LE(probe.movedFrames, 6);
    }
  }
}

}  // namespace
}  // namespace Android
