/*
 * Tests the Utils component and its static helpers against simulated Android classes. The fixture
 * registers a device with a chosen API level, places the component, which reads that level during
 * its set-up, and collects the pulses that are played. The helper tests work without the fixture
 * and check exact numbers, package queries and the range of random samples.
 */
#include "framework/core/Utils.h"

#include <gtest/gtest.h>

#include "framework/data/Preference.h"
#include "platform/android/AndroidPlayer.h"
#include "platform/android/JavaRuntime.h"
#include "platform/android/Vibration.h"
#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/World.h"

namespace {

using Kestrane::Utils;
using Pulses = std::vector<std::pair<int, int>>;

// A device of the given API level, and a Utils object placed in the scene.
class UtilsTest : public testing::Test {
 protected:
  // SDK_INT has to be registered before AddComponent creates the component. A second call replaces
  // the device class and leaves the earlier Utils object in the world.
  void Place(int sdkInt) {
    Android::JavaClassDef version;
    version.staticFields["SDK_INT"] = [sdkInt] { return Android::JavaValue(sdkInt); };
    device.emplace("android.os.Build$VERSION", std::move(version));
    utils = Engine::Object::Create("Utils")->AddComponent<Utils>();
  }
  void VibrateAll() {
    utils->VibrateFlash();
    utils->VibrateLight();
    utils->VibrateMedium();
    utils->VibrateHeavy();
  }

  Engine::World world;
  std::optional<Android::ScopedJavaClass> device;
  Utils* utils = nullptr;
  Pulses played;
  Engine::Connection listening = Android::Vibration::Played().Subscribe(
      [this](const Android::VibrationPulse& p) { played.emplace_back(p.milliseconds, p.amplitude); });
};

TEST_F(UtilsTest, EachLevelPassesItsDurationAndAmplitudeToThePlugin) {
  Place(26);
  VibrateAll();
  EXPECT_EQ(played, (Pulses{{6, 20}, {20, 40}, {40, 100}, {80, 255}}));
}

TEST_F(UtilsTest, VibrationsCanBeCalledByName) {
  Place(26);
  EXPECT_TRUE(Engine::CallMethod(*utils, "VibrateMedium"));
  EXPECT_EQ(played, (Pulses{{40, 100}}));
}

TEST_F(UtilsTest, OldDevicesOnlyGetTheDefaultVibrationForHeavy) {
  Place(25);
  VibrateAll();
  EXPECT_EQ(played, (Pulses{{Android::Vibration::kDefaultMilliseconds, -1}}));
}

TEST_F(UtilsTest, WithTheOptionOffNothingVibratesNotEvenHeavy) {
  // Both levels are tried because Heavy plays differently on them: the default pulse on the old
  // one, amplitude 255 on the newer one.
  for (int sdk : {25, 30}) {
    played.clear();
    Place(sdk);
    Kestrane::Preference::Get()->SetVibrationOn(false);
    VibrateAll();
    EXPECT_TRUE(played.empty()) << sdk;
  }
}

TEST_F(UtilsTest, AFailedSetUpIsLoggedAndLeavesVibrationSilent) {
  // An empty class under the plugin's name makes the set-up fail; it must be registered before
  // Place adds the component.
  Android::ScopedJavaClass noPlugin(std::string(Android::Vibration::kPluginClass), {});
  Engine::LogCapture log;
  Place(30);
  EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u);
  VibrateAll();  // the level was never read, so only Heavy's fallback plays
  EXPECT_EQ(played, (Pulses{{Android::Vibration::kDefaultMilliseconds, -1}}));
}

TEST(UtilsHelpers, ColourDistanceAndLayers) {
  // The bytes are read as red, green, blue: 0xFF gives 1, 0x80 gives 128/255 and 0x00 gives 0,
  // with alpha 1.
  const Engine::Color orange = Utils::ColorFromUint(0xFF8000);
  EXPECT_FLOAT_EQ(orange.r, 1.0f);
  EXPECT_FLOAT_EQ(orange.g, 128.0f / 255.0f);
  EXPECT_FLOAT_EQ(orange.b, 0.0f);
  EXPECT_FLOAT_EQ(orange.a, 1.0f);
  // The top byte 0x12 is ignored and does not become alpha.
  const Engine::Color high = Utils::ColorFromUint(0x12FF8000u);
  EXPECT_EQ(std::tie(high.r, high.g, high.b, high.a), std::tie(orange.r, orange.g, orange.b, orange.a));

  // Height is left out: x differs by 3 and z by 4, so the distance is 5 despite the drop of 7.
  EXPECT_FLOAT_EQ(Utils::LandDistance({0, 5, 0}, {3, -2, 4}), 5.0f);

  Engine::World world;
  Engine::Object* root = Engine::Object::Create("Root");
  Engine::Object* child = Engine::Object::Create("Child", &root->transform());
  Engine::Object* grandchild = Engine::Object::Create("Grandchild", &child->transform());
  // An inactive child must not stop the recursion: the grandchild below it still has to get the
  // layer.
  child->SetActive(false);
  Utils::SetLayerRecursively(root, 5);
  EXPECT_EQ(root->layer(), 5);
  EXPECT_EQ(child->layer(), 5);
  EXPECT_EQ(grandchild->layer(), 5);
}

TEST(UtilsHelpers, IsAppInstalledAsksThePackageManagerOnlyForARealId) {
  Engine::World world;
  int asked = 0;
  Android::JavaClassDef player;
  // Counts reads of the current activity, the first step towards the package manager, to show
  // whether the runtime was reached at all.
  player.staticFields["currentActivity"] = [&asked] {
    ++asked;
    auto packages = Android::JavaObject::Make(
        "android.content.pm.PackageManager",
        {{"getLaunchIntentForPackage", [](std::span<const Android::JavaValue> args) {
            const bool known = std::get<std::string>(args[0]) == "com.example.game";
            return known ? Android::JavaValue(Android::JavaObject::Make("android.content.Intent", {}))
                         : Android::JavaValue();
          }}});
    return Android::JavaValue(Android::JavaObject::Make(
        "android.app.Activity",
        {{"getPackageManager", [packages](std::span<const Android::JavaValue>) { return Android::JavaValue(packages); }}}));
  };
  Android::ScopedJavaClass scoped(std::string(Android::PlayerClassName), std::move(player));
  EXPECT_FALSE(Utils::IsAppInstalled(""));
  EXPECT_EQ(asked, 0);
  EXPECT_TRUE(Utils::IsAppInstalled("com.example.game"));
  EXPECT_FALSE(Utils::IsAppInstalled("com.example.other"));

  // Registered under the same name while the first is still in scope; it has no currentActivity,
  // so the lookup fails and the answer is false.
  Android::ScopedJavaClass broken(std::string(Android::PlayerClassName), {});
  EXPECT_FALSE(Utils::IsAppInstalled("com.example.game"));  // the runtime call fails
}

TEST(UtilsHelpers, RandomCurveValueSamplesBetweenTheFirstAndLastKeys) {
  Engine::World world(Engine::WorldConfig{.seed = 3});
  // The keys form the straight line value = 10 * (t - 1), so time 1.05 gives 0.5. The fixed seed
  // keeps the 200 draws repeatable, and some must land within 1 of either end.
  const Kestrane::AnimationCurve rising({{1, 0, 10, 10}, {2, 10, 10, 10}});
  float low = 1e9f, high = -1e9f;
  for (int i = 0; i < 200; ++i) {
    const float v = Utils::RandomCurveValue(rising);
    low = std::min(low, v);
    high = std::max(high, v);
  }
  EXPECT_GE(low, 0.0f);
  EXPECT_LE(high, 10.0f);
  EXPECT_LT(low, 1.0f);  // the whole range is reached
  EXPECT_GT(high, 9.0f);
  Engine::LogCapture log;
  EXPECT_EQ(Utils::RandomCurveValue({}), 0.0f);
  EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u);
}

}  // namespace
