/*
 * Plays scripted input through a whole World and checks what game code reads from the static Input
 * API. A JSON timeline is parsed, moved into a TimelineInputSource and handed to the world;
 * stepping the world then brings its events to Watcher, which records frame numbers. A second case
 * stops game time and checks that input still arrives, and that a bad axis name is logged a single
 * time.
 */
#include <gtest/gtest.h>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Object.h"
#include "platform/engine/Time.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/input/TimelineInputSource.h"

namespace Engine {
namespace {

// Notes the frames in which its per-frame rule saw the primary pointer and the
// up arrow change, the way game rules read them.
struct Watcher : Behaviour {
  std::vector<std::string> seen;
  void Update() override {
    const int f = Time::frameCount();
    if (Input::GetMouseButtonDown(0)) seen.push_back("press " + std::to_string(f));
    if (Input::GetMouseButtonUp(0)) seen.push_back("release " + std::to_string(f));
    if (Input::GetKeyDown(KeyCode::UpArrow)) seen.push_back("up " + std::to_string(f));
    // Asks by key name where the line above asks by KeyCode, so both ways of naming the same key
    // are covered.
    if (Input::GetKeyUp("up")) seen.push_back("up released " + std::to_string(f));
  }
};

TEST(InputSystem, ATimelineReachesThePerFrameRulesThroughTheStaticApi) {
  World world;
  std::string error;
  auto timeline = InputTimeline::Parse(R"({"events": [
      {"at": 0.5, "tap": "mouse0", "x": 10, "y": 20},
      {"at": 1.0, "down": "Up"}, {"at": 1.5, "up": "Up"}]})", &error);
  ASSERT_TRUE(timeline) << error;
  world.Provide<InputSource>(std::make_unique<TimelineInputSource>(std::move(*timeline)));
  auto* watcher = Object::Create("Watcher")->AddComponent<Watcher>();
  world.StepSeconds(2.0);
  // At 60 frames a second 0.5 s is frame 30, 1.0 s is frame 60 and 1.5 s is frame 90. A tap lets
  // go one frame after it presses, hence 31.
  EXPECT_EQ(watcher->seen, (std::vector<std::string>{"press 30", "release 31", "up 60", "up released 90"}));
  EXPECT_EQ(Input::mousePosition(), Vector3(10, 20, 0));
}

TEST(InputSystem, APausedGameStillTakesInput) {
  World world;
  std::string error;
  auto timeline = InputTimeline::Parse(R"({"events": [{"at": 0.1, "down": "Space"}]})", &error);
  ASSERT_TRUE(timeline) << error;
  world.Provide<InputSource>(std::make_unique<TimelineInputSource>(std::move(*timeline)));
  world.Get<InputSystem>();
  // With game time stopped, an event at 0.1 s can fire only if the timeline runs on unscaled time.
  // Ten frames cover about 0.167 s, enough to pass it.
  Time::setTimeScale(0.0f);
  world.StepFrames(10);
  EXPECT_TRUE(Input::GetKey(KeyCode::Space));
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.0f);
  // Created after the "Horizontal" read, so the two "Sideways" reads are the ones made during its
  // life.
  LogCapture log;
  EXPECT_FLOAT_EQ(Input::GetAxis("Sideways"), 0.0f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Sideways"), 0.0f);
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);  // said once, not every frame
}

}  // namespace
}  // namespace Engine
