/*
 * Follows a service type through creation, reuse and shut-down. A request returns the existing
 * instance, finds one placed in a scene, or creates an object in the persistent scene. Once an
 * instance is destroyed or the world shut down, requests for that type warn and return null until
 * a new world starts. The tests count scene objects by name to show whether a request created one.
 */
#include "framework/core/Singleton.h"

#include <gtest/gtest.h>

#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/World.h"

namespace Kestrane {

// Two services of the test's own: one whose shut-down is checked, one that
// must stay unaffected by it.
class ProbeService : public Singleton<ProbeService> {
 public:
  static ProbeService* Get() { return Instance(); }
  void Awake() override { ++awakes; }
  int awakes = 0;
};

class OtherService : public Singleton<OtherService> {
 public:
  static OtherService* Get() { return Instance(); }
};

STACKWAY_REGISTER_TYPE(ProbeService, "Kestrane::ProbeService") {}
STACKWAY_REGISTER_TYPE(OtherService, "Kestrane::OtherService") {}

}  // namespace Kestrane

namespace {

using Kestrane::OtherService;
using Kestrane::ProbeService;

// The name is written with a dot here, although the type is registered with a double colon.
constexpr const char* kWarning = "[Singleton] Instance 'Kestrane.ProbeService' already destroyed. Returning null.";

int CountObjectsNamed(const std::string& name) {
  int n = 0;
  Engine::detail::VisitSceneObjects(true, [&](Engine::Object& o) {
    n += o.name() == name;
    return true;
  });
  return n;
}

TEST(Singleton, FirstRequestCreatesOneSurvivingObjectAndLaterOnesReuseIt) {
  Engine::World world;
  // The level is made active first, so a service object that merely landed in the active scene
  // would vanish with the unload below.
  const int level = world.AddScene("Level", 0);
  world.setActiveSceneHandle(level);

  ProbeService* first = ProbeService::Get();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->awakes, 1);  // creation code ran before the request returned
  EXPECT_EQ(first->gameObject().name(), "Kestrane.ProbeService (Singleton)");
  EXPECT_EQ(ProbeService::Get(), first);
  EXPECT_EQ(CountObjectsNamed("Kestrane.ProbeService (Singleton)"), 1);

  world.UnloadSceneNow(level);  // a scene change
  world.Step();
  EXPECT_EQ(ProbeService::Get(), first);
  EXPECT_EQ(first->gameObject().scene().handle(), world.persistentSceneHandle());
}

TEST(Singleton, AServicePlacedInASceneIsFoundNotCreated) {
  Engine::World world;
  Engine::Object* placed = Engine::Object::Create("Services");
  ProbeService* inScene = placed->AddComponent<ProbeService>();
  EXPECT_EQ(ProbeService::Get(), inScene);
  EXPECT_EQ(CountObjectsNamed("Kestrane.ProbeService (Singleton)"), 0);
  // A service that was found rather than created stays in its scene, so it goes when that scene is
  // unloaded.
  EXPECT_NE(inScene->gameObject().scene().handle(), world.persistentSceneHandle());
}

TEST(Singleton, AfterQuitRequestsWarnAndYieldNoneForThatTypeOnly) {
  Engine::World world;
  ASSERT_NE(ProbeService::Get(), nullptr);
  world.Shutdown();  // the application-quit notice

  Engine::LogCapture log;
  EXPECT_EQ(ProbeService::Get(), nullptr);
  EXPECT_EQ(ProbeService::Get(), nullptr);
  // Two requests give two warnings: the message is not limited to the first one.
  EXPECT_EQ(log.texts(Engine::LogLevel::Warning), std::vector<std::string>(2, kWarning));
  EXPECT_EQ(CountObjectsNamed("Kestrane.ProbeService (Singleton)"), 0);
}

TEST(Singleton, OtherTypesAreUnaffectedByOneTypesShutDown) {
  Engine::World world;
  Engine::Object* placed = Engine::Object::Create("Services");
  placed->AddComponent<ProbeService>();
  Engine::Destroy(placed);
  world.Step();
  // ProbeService was never requested before this point, so destroying the placed component alone
  // is enough to shut the type down.
  EXPECT_EQ(ProbeService::Get(), nullptr);
  EXPECT_NE(OtherService::Get(), nullptr);
}

TEST(Singleton, DestroyingASceneServiceShutsItsTypeDownEvenWhenTheSceneReturns) {
  Engine::World world;
  int level = world.AddScene("Level", 0);
  world.setActiveSceneHandle(level);
  Engine::Object::Create("Services")->AddComponent<ProbeService>();
  ASSERT_NE(ProbeService::Get(), nullptr);
  world.UnloadSceneNow(level);

  level = world.AddScene("Level", 0);  // the scene loaded again, with its service
  world.setActiveSceneHandle(level);
  Engine::Object::Create("Services")->AddComponent<ProbeService>();
  Engine::LogCapture log;
  // The reloaded scene holds a live instance, yet the shut-down state of the type wins and the
  // request yields null.
  EXPECT_EQ(ProbeService::Get(), nullptr);
  EXPECT_TRUE(log.Contains(kWarning));
}

TEST(Singleton, EachWorldStartsAfresh) {
  {
    // The block ends this world before the next one is built; the null state reached inside must
    // not carry over.
    Engine::World world;
    ASSERT_NE(ProbeService::Get(), nullptr);
    world.Shutdown();
    EXPECT_EQ(ProbeService::Get(), nullptr);
  }
  Engine::World next;
  EXPECT_NE(ProbeService::Get(), nullptr);
}

}  // namespace
