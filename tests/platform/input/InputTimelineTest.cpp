/*
 * Checks the JSON input timeline without a World: first what Parse refuses and how it words the
 * error, then how accepted events play back. Playback is driven by hand, one pass per frame: Feed
 * hands the due events to an InputState, Sample closes the frame, and the queries are read after
 * that. The expected results are therefore exact frame numbers or touch phases.
 */
#include "platform/input/InputTimeline.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

TEST(InputTimeline, MalformedFilesAreRefusedNamingTheEvent) {
  struct Case { const char* json; const char* mentions; };
  // Each row pairs a bad input with a piece of text its error must contain, so the rest of the
  // wording may change freely. Events are counted from one: in the row expecting "event 2" the
  // second entry is the one without "at".
  const Case cases[] = {
      {"not json", "not valid JSON"},
      {"[]", "\"events\" list"},
      {R"({"events": {}})", "\"events\" list"},
      {R"({"events": [{"at": 1, "down": "mouse0"}, {"down": "mouse0"}]})", "event 2"},
      {R"({"events": [{"at": "soon", "down": "mouse0"}]})", "\"at\" must be a number"},
      {R"({"events": [{"at": -1, "down": "mouse0"}]})", "zero or more"},
      {R"({"events": [{"at": 1, "down": "mouse9"}]})", "unknown control \"mouse9\""},
      {R"({"events": [{"at": 1, "down": "touch5"}]})", "unknown control \"touch5\""},
      {R"({"events": [{"at": 1, "down": "mouse0", "up": "mouse0"}]})", "exactly one"},
      {R"({"events": [{"at": 1}]})", "exactly one"},
      {R"({"events": [{"at": 1, "tap": "mouse0", "x": 3}]})", "go together"},
      {R"({"events": [{"at": 1, "tap": "mouse0", "x": "3", "y": 4}]})", "must be numbers"},
      {R"({"events": [{"at": 1, "move": "touch0"}]})", "needs \"x\" and \"y\""},
      {R"({"events": [{"at": 1, "move": "G", "x": 1, "y": 1}]})", "cannot move"},
      {R"({"events": [{"at": 1, "down": "G", "hold": 2}]})", "unknown field \"hold\""},
      {R"({"events": [7]})", "must be an object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    // Declared inside the loop so that a message left by one case cannot satisfy the next.
    std::string error;
    EXPECT_FALSE(InputTimeline::Parse(c.json, &error).has_value());
    EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
  }
}

TEST(InputTimeline, ErrorQuotesTheEventAtFault) {
  std::string error;
  InputTimeline::Parse(R"({"events": [{"at": 1, "down": "Upp"}]})", &error);
  // The quoted event has no spaces after its colons and commas although the input has them, so the
  // message holds the event written out again, not a slice of the source text.
  EXPECT_NE(error.find(R"({"at":1,"down":"Upp"})"), std::string::npos) << error;
}

TEST(InputTimeline, EventsFireOnTheFirstFrameThatReachesThem) {
  std::string error;
  // The release at 0.10 s is listed before the press at 0.05 s on purpose; unless events are put
  // in time order, the key would go up before it went down.
  auto timeline = InputTimeline::Parse(R"({"events": [
      {"at": 0.10, "up": "Up"},
      {"at": 0.05, "down": "Up"},
      {"at": 0.20, "tap": "mouse0", "x": 40, "y": 30}]})", &error);
  ASSERT_TRUE(timeline) << error;
  InputState s;
  std::vector<std::string> log;
  for (int frame = 0; frame < 16; ++frame) {
    // The float 1/60 lies slightly above the true value, and multiplying in double keeps that:
    // frame 3 gives about 0.0500000026, which reaches 0.05. A product falling just short would
    // move the event to frame 4.
    const double time = frame * static_cast<double>(kFrame);
    // Feed has to come before Sample for the events due now to count in this frame's queries.
    timeline->Feed(time, s);
    s.Sample(kFrame);
    if (s.GetKeyDown(KeyCode::UpArrow)) log.push_back("up down " + std::to_string(frame));
    if (s.GetKeyUp(KeyCode::UpArrow)) log.push_back("up up " + std::to_string(frame));
    if (s.GetMouseButtonDown(0)) log.push_back("click down " + std::to_string(frame));
    if (s.GetMouseButtonUp(0)) log.push_back("click up " + std::to_string(frame));
  }
  // 0.05 s is first reached at frame 3, 0.10 at frame 6, 0.20 at frame 12 (sorted by time).
  EXPECT_EQ(log, (std::vector<std::string>{"up down 3", "up up 6", "click down 12", "click up 13"}));
  // The pointer stays where the tap put it after the button is released.
  EXPECT_EQ(s.mousePosition(), glm::vec2(40, 30));
  EXPECT_TRUE(timeline->finished());
}

TEST(InputTimeline, TouchesFollowDownMoveUp) {
  std::string error;
  auto timeline = InputTimeline::Parse(R"({"events": [
      {"at": 0, "down": "touch1", "x": 270, "y": 480},
      {"at": 0.02, "move": "touch1", "x": 270, "y": 300},
      {"at": 0.04, "up": "touch1"}]})", &error);
  ASSERT_TRUE(timeline) << error;
  InputState s;
  std::vector<TouchPhase> phases;
  for (int frame = 0; frame < 5; ++frame) {
    timeline->Feed(frame * static_cast<double>(kFrame), s);
    s.Sample(kFrame);
    // The finger is named touch1 in the timeline but is read at index 0, since touches are indexed
    // among those present. On frame 4 it is gone and nothing is added.
    if (s.touchCount() > 0) phases.push_back(s.GetTouch(0).phase);
  }
  // Frame 1 (0.017 s) comes before the move at 0.02, so the finger rests; frame 2 (0.033 s) takes
  // the move and frame 3 (0.05 s) the release at 0.04.
  EXPECT_EQ(phases, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Stationary,
                                             TouchPhase::Moved, TouchPhase::Ended}));
}

}  // namespace
}  // namespace Engine
