// Callback order of behaviours across the frame loop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"

using namespace Engine;

namespace {

std::vector<std::string>* gCalls = nullptr;

class Recorder : public Behaviour {
 public:
  std::string label;
  void Note(const char* what) {
    if (gCalls) gCalls->push_back(label + "." + what);
  }
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
};

struct LifecycleTest : ::testing::Test {
  std::vector<std::string> calls;
  World world;
  void SetUp() override { gCalls = &calls; }
  void TearDown() override { gCalls = nullptr; }
  Recorder* Add(Object& o, std::string label) {
    auto* r = o.AddComponent<Recorder>();
    r->label = label;
    return r;
  }
};

TEST_F(LifecycleTest, AwakeAndEnablePerBehaviourThenStartThenUpdate) {
  Object* o = Object::Create("A");
  o->SetActive(false);
  Add(*o, "a");
  Add(*o, "b");
  o->SetActive(true);
  world.Step();
  EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "a.Start", "b.Start",
                                             "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

TEST_F(LifecycleTest, RefTurnsFalseOnlyAfterTheEndOfFrameDestruction) {
  Object* o = Object::Create("Doomed");
  Ref<Object> ref = o;
  Destroy(o);
  EXPECT_TRUE(ref);
  world.Step();
  EXPECT_FALSE(ref);
  EXPECT_TRUE(ref == nullptr);
}

TEST_F(LifecycleTest, TimeAdvancesByTheFixedFrame) {
  world.StepFrames(3);
  EXPECT_EQ(Time::frameCount(), 2);
  EXPECT_NEAR(Time::time(), 2.0 / 60.0, 1e-6);
  EXPECT_NEAR(Time::deltaTime(), 1.0 / 60.0, 1e-6);
}

TEST(LogCaptureTest, CapturesEveryLevel) {
  LogCapture capture;
  Debug::Log("one");
  Debug::LogWarning("two");
  Debug::LogError("three");
  ASSERT_EQ(capture.lines().size(), 3u);
  EXPECT_EQ(capture.lines()[1].level, LogLevel::Warning);
  EXPECT_TRUE(capture.Contains("three"));
}

}  // namespace
