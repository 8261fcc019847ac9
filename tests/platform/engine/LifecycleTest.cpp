// Callback order of behaviours across the frame loop.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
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
using EngineTest::Journaled;

namespace {

// Does one thing to the rest of the scene at a chosen moment.
class Director : public Behaviour {
 public:
  // Picks the moment and the deed by plain string comparison. A name that no branch knows, such as
  // "none" in the table below, leaves the scene alone. The scene loader has filled it in before
  // Awake runs, or "spawnInAwake" could not match there.
  std::string action;
  // Needed only by the three AtFrame1 actions, which use it without checking it. The two spawn
  // actions never touch it.
  Ref<Object> target;
  void Awake() override {
    if (action == "spawnInAwake") Spawn();
  }
  void Update() override {
    // The frame test makes this happen once. Without it each of the three frames would add another
    // X and the journal would mix their callbacks.
    if (action == "spawnInUpdate" && Time::frameCount() == 0) Spawn();
    if (action == "activateAtFrame1" && Time::frameCount() == 1) target->SetActive(true);
    if (action == "destroyAtFrame1" && Time::frameCount() == 1) Destroy(target.get());
    // Switches off the component and leaves the object active, so the journal shows OnDisable in
    // the middle of the frame and no OnDestroy.
    if (action == "disableAtFrame1" && Time::frameCount() == 1) target->GetComponent<Journaled>()->setEnabled(false);
  }
  void Spawn() {
    // No label is set here: Journaled then writes under its object's name, so the name "X" is what
    // lets JournalOf("X") find these entries.
    Object::Create("X")->AddComponent<Journaled>();
  }
};

// The field names given here are the keys SceneWith writes under "fields", so a rename has to be
// made in both places.
STACKWAY_REGISTER_TYPE(Director, "Director") {
  type.Field("action", &Director::action).Field("target", &Director::target);
}

// Picks out one object's entries in the order they were written and strips the label: "X.Awake@0"
// comes back as "Awake@0". The dot belongs to the prefix, so label "X" does not also collect
// entries of a label such as "XY".
std::vector<std::string> JournalOf(const std::string& label) {
  std::vector<std::string> out;
  for (auto& e : Journal())
    if (e.rfind(label + ".", 0) == 0) out.push_back(e.substr(label.size() + 1));
  return out;
}

// The Director stands first in the list, so it goes live first and its Update runs before the
// target's; the "disabled mid-frame" row depends on that. Its "target" names an object that comes
// later in the same list. The action is pasted into the JSON unescaped, so it must hold no quotes
// or backslashes.
std::string SceneWith(const std::string& action, bool targetActive) {
  return R"({"objects": [
    {"name": "Director", "components": [{"type": "Director", "fields": {"action": ")" + action +
         R"(", "target": {"ref": "Target"}}}]},
    {"name": "Target", "active": )" + (targetActive ? "true" : "false") +
         R"(, "components": [{"type": "Journaled", "fields": {"label": "X"}}]}
  ]})";
}

// Frames one physics tick long: the ticks catch up to each frame's time, so every
// frame after the first (at time 0) runs exactly one.
WorldConfig OneTickPerFrame() {
  WorldConfig config;
  // The default frame of 1/60 s is shorter than the tick, so some frames would run no FixedUpdate
  // and the expected lists would have gaps.
  config.frameTime = 0.02;
  return config;
}

struct OrderCase {
  const char* name;
  // Handed to Director::action through the scene text, so it has to match one of the strings
  // tested there, or match none on purpose.
  std::string action;
  bool targetActive;
  std::vector<std::string> expected;  // callbacks of the object labelled X, "Callback@frame"
};

// Holds no state: each case builds its own World in the test body.
class CallbackOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(CallbackOrder, FollowsTheFrameOrder) {
  const OrderCase& c = GetParam();
  World world(OneTickPerFrame());
  // The journal is shared by the tests in this program and outlives any World, so entries left by
  // an earlier test have to go before this scene starts writing.
  Journal().clear();
  // Spawned objects carry the label X; the scene's target then keeps quiet.
  std::string scene = SceneWith(c.action, c.targetActive);
  // The spawn rows already say false; this holds a new one to it. An active target would write its
  // own callbacks under X too, and the two objects could not be told apart.
  if (c.action.rfind("spawn", 0) == 0) scene = SceneWith(c.action, false);
  // Stops here on failure, since stepping a scene that did not load would only produce a
  // misleading journal difference.
  ASSERT_TRUE(world.LoadSceneFromJson(scene));
  // Runs frames 0, 1 and 2, so each AtFrame1 action has a whole frame before it and one after it
  // to show its effect.
  world.StepFrames(3);
  EXPECT_EQ(JournalOf("X"), c.expected) << c.name;
}

// Frame 0 has no FixedUpdate in any row because its time is 0. An object made or activated during
// the Update walk misses that walk but still gets Start and LateUpdate in the same frame. A
// destroyed one finishes the frame's callbacks first, with OnDisable and OnDestroy at the end.
INSTANTIATE_TEST_SUITE_P(
    Lifecycle, CallbackOrder,
    ::testing::Values(
        OrderCase{"present at load", "none", true,
                  {"Awake@0", "OnEnable@0", "Start@0", "Update@0", "LateUpdate@0", "FixedUpdate@1", "Update@1",
                   "LateUpdate@1", "FixedUpdate@2", "Update@2", "LateUpdate@2"}},
        OrderCase{"created in a creation handler", "spawnInAwake", false,
                  {"Awake@0", "OnEnable@0", "Start@0", "Update@0", "LateUpdate@0", "FixedUpdate@1", "Update@1",
                   "LateUpdate@1", "FixedUpdate@2", "Update@2", "LateUpdate@2"}},
        OrderCase{"created in a per-frame rule", "spawnInUpdate", false,
                  {"Awake@0", "OnEnable@0", "Start@0", "LateUpdate@0", "FixedUpdate@1", "Update@1", "LateUpdate@1",
                   "FixedUpdate@2", "Update@2", "LateUpdate@2"}},
        OrderCase{"activated later", "activateAtFrame1", false,
                  {"Awake@1", "OnEnable@1", "Start@1", "LateUpdate@1", "FixedUpdate@2", "Update@2", "LateUpdate@2"}},
        OrderCase{"destroyed mid-frame", "destroyAtFrame1", true,
                  {"Awake@0", "OnEnable@0", "Start@0", "Update@0", "LateUpdate@0", "FixedUpdate@1", "Update@1",
                   "LateUpdate@1", "OnDisable@1", "OnDestroy@1"}},
        OrderCase{"disabled mid-frame", "disableAtFrame1", true,
                  // the director runs first, so the target's Update of that frame never comes
                  {"Awake@0", "OnEnable@0", "Start@0", "Update@0", "LateUpdate@0", "FixedUpdate@1", "OnDisable@1"}}),
    [](const auto& info) {
      // GoogleTest takes only letters, digits and underscores in a parameter name, so "destroyed
      // mid-frame" becomes "destroyed_mid_frame". Two rows must not end up with the same name.
      std::string n = info.param.name;
      // The cast matters because isalnum is undefined for a negative char, which a byte above 127
      // can be.
      for (auto& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

TEST(Lifecycle, AwakeAndEnableRunPerBehaviourInTurnAndAwakeEvenWhenDisabled) {
  World world;
  Journal().clear();
  Object* o = Object::Create("A");
  // Adding to an active object would awaken each component at once. Inactive, the three wait and
  // are awakened together by SetActive(true), with labels and enabled flags already set.
  o->SetActive(false);
  o->AddComponent<Journaled>()->label = "a";
  auto* b = o->AddComponent<Journaled>();
  b->label = "b";
  // Disabled before it was ever awake: b still gets Awake, but no OnEnable, Start or per-frame
  // call.
  b->setEnabled(false);
  o->AddComponent<Journaled>()->label = "c";
  o->SetActive(true);
  world.Step();
  // Awake and OnEnable go in pairs, one behaviour after the other, while Start, Update and
  // LateUpdate are separate walks: both Starts come before the first Update.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"a.Awake@0", "a.OnEnable@0", "b.Awake@0", "c.Awake@0", "c.OnEnable@0",
                                                 "a.Start@0", "c.Start@0", "a.Update@0", "c.Update@0",
                                                 "a.LateUpdate@0", "c.LateUpdate@0"}));
}

TEST(Lifecycle, NeverActiveObjectGetsNoDestroyHandler) {
  World world;
  Journal().clear();
  Object* o = Object::Create("Sleeper");
  // Has to come before AddComponent, which would otherwise run Awake and OnEnable right away.
  o->SetActive(false);
  o->AddComponent<Journaled>()->label = "s";
  Destroy(o);
  // The object is removed in this step. With no Awake behind it, the component gets neither
  // OnDisable nor OnDestroy, so the journal stays empty.
  world.Step();
  EXPECT_TRUE(Journal().empty());
}

TEST(Lifecycle, DestroyingAParentRemovesItsChildrenWithDisableThenDestroy) {
  World world(OneTickPerFrame());
  Journal().clear();
  Object* parent = Object::Create("P");
  parent->AddComponent<Journaled>()->label = "p";
  Object* child = Object::Create("C", &parent->transform());
  child->AddComponent<Journaled>()->label = "c";
  Ref<Object> childRef = child;
  world.Step();
  // Drops the entries of creation and frame 0, leaving only the frame in which the parent goes.
  Journal().clear();
  // Only the parent is named. Removal waits for the end of frame 1, so parent and child both still
  // get its FixedUpdate, Update and LateUpdate.
  Destroy(parent);
  world.Step();
  // OnDisable runs through the whole tree before the first OnDestroy, so in OnDestroy a child
  // finds its parent already disabled. Shutdown orders this differently, finishing one object
  // before the next.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"p.FixedUpdate@1", "c.FixedUpdate@1", "p.Update@1", "c.Update@1",
                                                 "p.LateUpdate@1", "c.LateUpdate@1", "p.OnDisable@1", "c.OnDisable@1",
                                                 "p.OnDestroy@1", "c.OnDestroy@1"}));
  EXPECT_FALSE(childRef);
}

TEST(Lifecycle, RefTurnsFalseOnlyAfterTheEndOfFrameDestruction) {
  World world;
  Object* o = Object::Create("Doomed");
  auto* j = o->AddComponent<Journaled>();
  Ref<Object> ref = o;
  Ref<Journaled> comp = j;
  // Marks the object without freeing it. Until the step ends, the raw pointers o and j can still
  // be used; after it only the Refs may be asked.
  Destroy(o);
  Ref<Transform> first = &o->transform();  // the first Ref to it, taken while it waits to go
  EXPECT_TRUE(ref);
  EXPECT_TRUE(comp);
  EXPECT_TRUE(first);
  // An object waiting to be destroyed can still be found by name until the frame ends.
  EXPECT_EQ(Object::Find("Doomed"), o);
  world.Step();
  EXPECT_FALSE(ref);
  EXPECT_FALSE(comp);
  EXPECT_FALSE(first);
  // A Ref whose object is gone compares equal to nullptr and gives a null pointer, so both ways of
  // testing it agree with its bool value.
  EXPECT_TRUE(ref == nullptr);
  EXPECT_EQ(ref.get(), nullptr);
  EXPECT_EQ(Object::Find("Doomed"), nullptr);
}

TEST(Lifecycle, DelayedDestroyWaitsItsGameTime) {
  World world;
  // Held as a Ref because a raw pointer could not tell that the object has been freed.
  Ref<Object> ref = Object::Create("Later");
  // The object goes in the first frame whose game time has reached the delay: frame 29 at about
  // 0.483 s is too early, frame 30 at 0.5 s is the one.
  Destroy(ref.get(), 0.5f);
  world.StepFrames(30);  // game time 0 .. 29/60
  EXPECT_TRUE(ref);
  world.Step();          // the frame at 0.5 s
  EXPECT_FALSE(ref);
}

TEST(Lifecycle, QuitRunsQuitHandlersThenDisableThenDestroy) {
  World world;
  Journal().clear();
  Object* a = Object::Create("A");
  a->AddComponent<Journaled>()->label = "a";
  Object* b = Object::Create("B");
  b->AddComponent<Journaled>()->label = "b";
  world.Step();
  Journal().clear();
  // The quit handlers of both objects come first, so each can still reach the other alive. Then a
  // is disabled and destroyed completely before b is touched. The entries say @0 because the frame
  // count moves on only when the next frame begins.
  world.Shutdown();
  EXPECT_EQ(Journal(), (std::vector<std::string>{"a.OnApplicationQuit@0", "b.OnApplicationQuit@0", "a.OnDisable@0",
                                                 "a.OnDestroy@0", "b.OnDisable@0", "b.OnDestroy@0"}));
}

TEST(Lifecycle, AFailureInACallbackIsLoggedAndTheFrameGoesOn) {
  // Throws on each Update, so one step gives exactly one failure to log.
  struct Thrower : Behaviour {
    void Update() override { throw std::out_of_range("state 7 is out of range"); }
  };
  World world;
  Journal().clear();
  // Created first, so its Update throws before the Update of "good" is called. The entry
  // good.Update@0 then proves that the same walk went on past the exception.
  Object::Create("Bad")->AddComponent<Thrower>();
  Object::Create("good")->AddComponent<Journaled>();
  LogCapture capture;
  world.Step();
  EXPECT_NE(std::find(Journal().begin(), Journal().end(), "good.Update@0"), Journal().end());
  ASSERT_EQ(capture.texts(LogLevel::Error).size(), 1u);
  // Checks the start of the message and, below, its end. What is written between "(in " and
  // ".Update" is left open.
  EXPECT_EQ(capture.texts(LogLevel::Error)[0].rfind("state 7 is out of range (in ", 0), 0u);
  EXPECT_NE(capture.texts(LogLevel::Error)[0].find(".Update of \"Bad\")"), std::string::npos);
}

// Behaviours that define only some of the per-frame callbacks, one of them through its base.
struct Noted : Behaviour {
  std::string label;
  // Writes no frame number, unlike Journaled, so "a.Update" and "d.Update@0" stand side by side in
  // the expected lists.
  void Note(const char* what) { Journal().push_back(label + "." + what); }
};
struct UpdateOnly : Noted {
  void Update() override { Note("Update"); }
};
struct LateOnly : Noted {
  void LateUpdate() override { Note("LateUpdate"); }
};
// Overrides only FixedUpdate itself and gets Update from UpdateOnly, so it has to be called in
// both walks. A check that looked only at the class's own overrides would miss the second.
struct FixedAndInheritedUpdate : UpdateOnly {
  void FixedUpdate() override { Note("FixedUpdate"); }
};

TEST(Lifecycle, EachPerFrameCallbackReachesWhatDefinesItInTheOrderTheyWentLive) {
  World world(OneTickPerFrame());
  Journal().clear();
  // Generic over the type so that it returns the concrete pointer. The label is set after the
  // behaviour went live, which is early enough because the Noted types write nothing before their
  // first per-frame call.
  auto add = [](auto* b, const char* label) {
    b->label = label;
    return b;
  };
  auto* a = add(Object::Create("a")->AddComponent<UpdateOnly>(), "a");
  add(Object::Create("b")->AddComponent<LateOnly>(), "b");
  add(Object::Create("c")->AddComponent<FixedAndInheritedUpdate>(), "c");
  // Awake and OnEnable have already run when the label is set. Their entries still read "d."
  // because the object bears the same name.
  Object::Create("d")->AddComponent<Journaled>()->label = "d";
  world.Step();
  EXPECT_EQ(Journal(), (std::vector<std::string>{"d.Awake@0", "d.OnEnable@0", "d.Start@0", "a.Update", "c.Update",
                                                 "d.Update@0", "b.LateUpdate", "d.LateUpdate@0"}));
  // Enabled again, `a` goes to the end of every walk it takes part in.
  Journal().clear();
  a->setEnabled(false);
  a->setEnabled(true);
  // Frame 1 brings the first physics tick, so c and d show a FixedUpdate here that frame 0 did not
  // have.
  world.Step();
  EXPECT_EQ(Journal(), (std::vector<std::string>{"c.FixedUpdate", "d.FixedUpdate@1", "c.Update", "d.Update@1",
                                                 "a.Update", "b.LateUpdate", "d.LateUpdate@1"}));
  // Counts the enabled behaviours, whichever callbacks they define; the walk lengths below count
  // only those still called in each walk.
  EXPECT_EQ(world.lifecycle().liveCount(), 4u);
  // Once each walk has called them, the walks pass by the behaviours whose call would do
  // nothing; re-enabled, `a` does not come back into the walks it left.
  EXPECT_EQ(world.lifecycle().walkLength(FrameCallback::FixedUpdate), 2u);  // c, d
  EXPECT_EQ(world.lifecycle().walkLength(FrameCallback::Update), 3u);       // c, d, a
  EXPECT_EQ(world.lifecycle().walkLength(FrameCallback::LateUpdate), 2u);   // b, d
}

TEST(Lifecycle, OnlyBehavioursCountAsBehaviours) {
  World world;
  Object* o = Object::Create("o");
  auto* j = o->AddComponent<Journaled>();
  auto* f = o->AddComponent<FixedAndInheritedUpdate>();
  // A transform is a component but no behaviour, so the cast answers null. A null pointer is
  // allowed too and comes back as null.
  EXPECT_EQ(AsBehaviour(&o->transform()), nullptr);
  EXPECT_EQ(AsBehaviour(static_cast<Component*>(j)), j);
  // Goes through the const form and a type two classes below Noted, so depth of inheritance must
  // not matter.
  EXPECT_EQ(AsBehaviour(static_cast<const Component*>(f)), f);
  EXPECT_EQ(AsBehaviour(static_cast<Component*>(nullptr)), nullptr);
}

TEST(Lifecycle, AddingAComponentToAnActiveObjectAwakensItAtOnce) {
  World world;
  Journal().clear();
  Object* o = Object::Create("late");
  // Runs frame 0 with the object still bare, so what follows happens between frames.
  world.Step();
  o->AddComponent<Journaled>();
  // No step comes after AddComponent: Awake and OnEnable run inside that call, while Start waits
  // for the next frame.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"late.Awake@0", "late.OnEnable@0"}));
}

}  // namespace
