// Timed sequences and delayed calls: when they resume, what stops them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestSupport.h"
#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/World.h"

using namespace Engine;
using EngineTest::Journal;

namespace {

class Sequencer : public Behaviour {
 public:
  // Kept in the behaviour rather than in the shared journal, so it must not be read once the
  // object has been destroyed.
  std::vector<std::string> log;
  void Note(const std::string& what) { log.push_back(what + "@" + std::to_string(Time::frameCount())); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  Routine WaitZero() {
    Note("begin");
    co_await Wait(0);
    Note("after wait 0");
    co_await NextFrame();
    Note("after next frame");
  }
  Routine WaitHalfSecond() {
    co_await Wait(0.5f);
    Note("after 0.5 s");
  }
  Routine WaitReal() {
    co_await WaitRealtime(0.1f);
    Note("after real 0.1 s");
  }
  // Never returns, so it ends only when something outside stops it: deactivation or destruction of
  // its object.
  Routine Forever() {
    for (;;) {
      co_await NextFrame();
      Note("tick");
    }
  }
  Routine Outer() {
    Note("outer begin");
    // Starting Inner runs it to its first wait at once. Outer then stays parked until Inner has
    // ended and goes on in that same frame.
    co_await StartCoroutine(Inner());
    Note("outer end");
  }
  Routine Inner() {
    co_await Wait(0);
    Note("inner end");
  }
  bool landed = false;
  Routine WaitLanded() {
    // The condition reads the member through this, so the behaviour has to outlive the wait.
    co_await WaitUntil([this] { return landed; });
    Note("landed");
    co_await WaitWhile([this] { return landed; });
    Note("lifted");
  }
  void Fire() { Note("Fire"); }
};

// StartCoroutine and Invoke look up a name given as text among these entries. The sequences left
// out here can be started only by calling them directly, as in StartCoroutine(s->WaitZero()).
STACKWAY_REGISTER_TYPE(Sequencer, "Sequencer") {
  type.Method("Fire", &Sequencer::Fire).Routine("Forever", &Sequencer::Forever);
}

// The order of the members matters: Object::Create needs the World to exist already, and the
// component needs the object.
struct SchedulerTest : ::testing::Test {
  World world;
  Object* object = Object::Create("S");
  Sequencer* s = object->AddComponent<Sequencer>();
  // Leaves out entries whose text before the "@" is exactly one of the given names: "Update" drops
  // "Update@3" but keeps "LateUpdate@3".
  std::vector<std::string> Without(const std::vector<std::string>& drop) {
    std::vector<std::string> out;
    for (auto& e : s->log) {
      bool skip = false;
      for (auto& d : drop) skip |= e.rfind(d + "@", 0) == 0;
      if (!skip) out.push_back(e);
    }
    return out;
  }
};

TEST_F(SchedulerTest, WaitZeroResumesNextFrameAfterThePerFrameRules) {
  world.Step();
  s->log.clear();
  s->StartCoroutine(s->WaitZero());  // between frames 0 and 1: the body runs at once
  world.StepFrames(3);
  EXPECT_EQ(s->log, (std::vector<std::string>{"begin@0", "Update@1", "after wait 0@1", "LateUpdate@1", "Update@2",
                                              "after next frame@2", "LateUpdate@2", "Update@3", "LateUpdate@3"}));
}

// Started after frame 0, the wait counts from frame 1 at 1/60 s. It is due at 31/60 s, one frame
// later than if counted from the start.
TEST_F(SchedulerTest, GameTimeWaitCountsFromTheNextFrame) {
  world.Step();  // frame 0
  s->StartCoroutine(s->WaitHalfSecond());
  world.StepFrames(30);  // frames 1..30: game time 1/60 .. 30/60; counting starts at frame 1
  EXPECT_TRUE(Without({"Update", "LateUpdate"}).empty());
  world.Step();  // frame 31: 0.5 s past the start of frame 1
  EXPECT_EQ(Without({"Update", "LateUpdate"}), (std::vector<std::string>{"after 0.5 s@31"}));
}

TEST_F(SchedulerTest, RealTimeWaitIgnoresTheTimeScale) {
  world.Step();
  // Stops game time while frames go on. Real time counts from frame 1, and 0.1 s is six frames of
  // 1/60 s, hence frame 7. The game-time wait beside it never comes due.
  Time::setTimeScale(0);
  s->StartCoroutine(s->WaitReal());
  s->StartCoroutine(s->WaitHalfSecond());
  world.StepFrames(10);
  EXPECT_EQ(Without({"Update", "LateUpdate"}), (std::vector<std::string>{"after real 0.1 s@7"}));
}

TEST_F(SchedulerTest, AwaitingASequenceResumesWhenItEnds) {
  world.Step();
  s->log.clear();
  s->StartCoroutine(s->Outer());
  world.Step();
  EXPECT_EQ(Without({"Update", "LateUpdate"}),
            (std::vector<std::string>{"outer begin@0", "inner end@1", "outer end@1"}));
}

TEST_F(SchedulerTest, ConditionWaitsResumeOnTheFrameTheirConditionTurns) {
  world.Step();
  // The condition fails in frames 1 to 3 and holds in frame 4. WaitWhile then holds the sequence
  // through frame 5, and it goes on in frame 6, the first that finds landed false.
  s->StartCoroutine(s->WaitLanded());
  world.StepFrames(3);
  s->landed = true;
  world.StepFrames(2);
  s->landed = false;
  world.Step();
  EXPECT_EQ(Without({"Update", "LateUpdate"}), (std::vector<std::string>{"landed@4", "lifted@6"}));
}

TEST_F(SchedulerTest, SequencesKeepRunningWhenDisabledAndStopWhenDeactivatedOrDestroyed) {
  world.Step();
  s->StartCoroutine("Forever");
  world.Step();
  s->setEnabled(false);
  world.Step();
  EXPECT_EQ(Without({"Update", "LateUpdate"}), (std::vector<std::string>{"tick@1", "tick@2"}));
  object->SetActive(false);
  // Activating the object again does not bring the stopped sequence back: the count below stays at
  // the two ticks from before.
  object->SetActive(true);
  world.Step();
  EXPECT_EQ(Without({"Update", "LateUpdate"}).size(), 2u) << "deactivation stops it";
  s->setEnabled(true);
  // A fresh start, needed so that a sequence is running when the object is destroyed.
  s->StartCoroutine("Forever");
  Destroy(object);
  world.Step();  // removed at the end of this frame; the tick of this frame still runs
  world.Step();
  // Nothing may be left waiting, or the scheduler would later resume a sequence whose behaviour is
  // gone.
  EXPECT_EQ(world.scheduler().pendingCount(), 0u);
}

TEST_F(SchedulerTest, StartingOnAnInactiveObjectIsRefused) {
  LogCapture capture;
  object->SetActive(false);
  // The returned handle is false, so a caller can notice the refusal, and the body must not have
  // started.
  EXPECT_FALSE(s->StartCoroutine(s->Forever()));
  EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
}

TEST_F(SchedulerTest, DelayedCallFiresOnTheFirstFrameAtOrAfterItsTime) {
  world.Step();  // frame 0, time 0
  s->Invoke("Fire", 0.1f);   // due at 0.1 s: frame 6 is at exactly 0.1 s
  // Goes one frame past the due time to show that the call does not repeat.
  world.StepFrames(7);
  EXPECT_EQ(Without({"Update", "LateUpdate"}), (std::vector<std::string>{"Fire@6"}));
  // It runs after the per-frame rules of that frame.
  auto it = std::find(s->log.begin(), s->log.end(), "Fire@6");
  // Guards the look at the entry before it, which would be out of range if Fire stood first.
  ASSERT_NE(it, s->log.begin());
  EXPECT_EQ(*(it - 1), "Update@6");
}

TEST_F(SchedulerTest, DelayedCallsRunOnADisabledBehaviourAndInDueOrder) {
  world.Step();
  s->Invoke("Fire", 0.05f);
  // Due at 0, 0.1 and 0.2 s, counted from the due time and not from the actual call: the first
  // fires in frame 1, yet the next comes in frame 6, not 7. The single call at 0.05 s falls
  // between them in frame 3.
  s->InvokeRepeating("Fire", 0, 0.1f);
  s->setEnabled(false);
  EXPECT_TRUE(s->IsInvoking("Fire"));
  world.StepSeconds(0.25);
  EXPECT_EQ(Without({"Update", "LateUpdate"}), (std::vector<std::string>{"Fire@1", "Fire@3", "Fire@6", "Fire@12"}));
  s->CancelInvoke("Fire");
  // Without a name it asks about any delayed call, so this also shows that cancelling by name took
  // both the single and the repeating one.
  EXPECT_FALSE(s->IsInvoking());
}

TEST_F(SchedulerTest, TimeScaleZeroHoldsDelayedCalls) {
  world.Step();
  s->Invoke("Fire", 0.05f);
  Time::setTimeScale(0);
  world.StepFrames(10);
  EXPECT_TRUE(Without({"Update", "LateUpdate"}).empty());
  Time::setTimeScale(1);
  // Game time stood at 0 for ten frames and now reaches 5/60 s, about 0.083 s, which is past the
  // 0.05 s due. The call fires once, with nothing made up for the pause.
  world.StepFrames(5);
  EXPECT_EQ(Without({"Update", "LateUpdate"}).size(), 1u);
}

TEST_F(SchedulerTest, UnknownMethodIsOneClearError) {
  LogCapture capture;
  // An unknown name is reported in the call itself: no frame is stepped before the errors are
  // checked.
  s->Invoke("Missing", 0);
  EXPECT_FALSE(s->StartCoroutine("Missing"));
  EXPECT_EQ(capture.texts(LogLevel::Error),
            (std::vector<std::string>{"no method \"Missing\" on Sequencer to call later",
                                      "no timed sequence \"Missing\" on Sequencer"}));
}

}  // namespace
