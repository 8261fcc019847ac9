// Level data: scene and prefab files, references by path, copies, and the
// faults a file can have.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestSupport.h"
#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/TextAsset.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/World.h"

using namespace Engine;

namespace {

// Builds worlds from small scene and prefab files and checks the objects, references and error
// lines that come out. Holder is a component registered with many kinds of field, and most checks
// read its fields after a load or provoke a fault in one of them. The fixture writes the same
// little project before each test and opens a World on it. Loads run either at once, through
// LoadSceneFromJson and LoadSceneNow, or as requests that wait for a later Step. The fault tests
// compare the whole list of error lines, so wording, number and order all count. Scene files give
// a Mode as its number.
enum class Mode { Idle = 0, Run = 1, Stop = 2 };
}  // namespace
// Gives the loader the numbers a Mode field accepts, 0 to 2: 2 is read as Stop, and 7 is refused
// with that range in the message. The specialization has to stand outside the unnamed namespace,
// which is why that is closed and opened again around it. A Mode beyond 2 needs a wider span here
// as well.
template <>
struct Engine::EnumValues<Mode> : Engine::EnumSpan<0, 2> {};
namespace {

// Holds values, references and a list of references, so that one component can exercise the
// loader, the prefab copier and the override code. The defaults differ from what the tests load,
// so a field that was skipped shows up as a failed check.
class Holder : public Behaviour {
 public:
  int count = 0;
  float speed = 0;
  bool flag = false;
  std::string label;
  Vector3 offset{0};
  // The real part comes first, so this is no rotation. Files write a turn as three angles in
  // degrees instead.
  Quaternion turn{1, 0, 0, 0};
  Color tint;
  Mode mode = Mode::Idle;
  // In the copy test this points into the copied tree and must follow the copy, while outside
  // points beyond the tree and must stay as it is.
  Ref<Object> inside;
  Ref<Object> outside;
  // A file names only an object's path. The loader then looks for a Holder on that object, and
  // finding none is an error of its own.
  Ref<Holder> partner;
  std::vector<Ref<Transform>> points;
  Ref<TextAsset> text;
  Ref<Object> prefab;
  // What Awake saw, to show fields are in place before creation handlers.
  std::string insideAtAwake;
  // Writes "none" for an empty reference, so an Awake that ran too early can be told from one that
  // never ran, which leaves the text empty. The text is not registered as a field, so no file can
  // set it.
  void Awake() override { insideAtAwake = inside ? inside->name() : "none"; }
};

// The strings are the keys that files use, and a key not listed here is refused with "Holder has
// no such field". The order of the list does not show in the error lines, which follow the order
// of the keys. A new member stays out of reach of scene files, prefabs and overrides until it is
// added here.
STACKWAY_REGISTER_TYPE(Holder, "Holder") {
  type.Field("count", &Holder::count)
      .Field("speed", &Holder::speed)
      .Field("flag", &Holder::flag)
      .Field("label", &Holder::label)
      .Field("offset", &Holder::offset)
      .Field("turn", &Holder::turn)
      .Field("tint", &Holder::tint)
      .Field("mode", &Holder::mode)
      .Field("inside", &Holder::inside)
      .Field("outside", &Holder::outside)
      .Field("partner", &Holder::partner)
      .Field("points", &Holder::points)
      .Field("text", &Holder::text)
      .Field("prefab", &Holder::prefab);
}

// The test framework makes a new fixture for each test, so no test sees another's files or world.
struct LevelDataTest : ::testing::Test {
  EngineTest::ScratchDir dir;
  // Declared after dir and therefore destroyed before it, so the scratch folder's owner outlives
  // the world that uses the folder.
  std::unique_ptr<World> world;
  void SetUp() override {
    // The place in this list is the build index: First is 0 and Second is 1, which is what
    // LoadScene(1) relies on.
    dir.Write("scenes.json", R"({"scenes": ["First", "Second"]})");
    dir.Write("scenes/First.json", R"({"objects": [{"name": "One", "tag": "Box"}]})");
    // Two root objects against the one in First, so a root count tells which scene is loaded.
    dir.Write("scenes/Second.json", R"({"objects": [{"name": "Two"}, {"name": "Three"}]})");
    dir.Write("Resources/Levels.csv", "Level\nA\nB\n");
    // Paths in a prefab start at its own root name, as in "Car/Wheel", and have to keep working
    // when an instance bears another name. Wheel sits at x = 1, which the placement checks add to
    // the root's position, and carries a Holder of its own so that partner has something to find.
    dir.Write("Resources/Cars/Car.json", R"({"objects": [{
      "name": "Car", "tag": "Car",
      "components": [{"type": "Holder", "fields": {"inside": {"ref": "Car/Wheel"}, "partner": {"ref": "Car/Wheel"},
                      "points": [{"ref": "Car"}, {"ref": "Car/Wheel"}], "count": 4}}],
      "children": [{"name": "Wheel", "position": [1, 0, 0], "components": [{"type": "Holder"}]}]}]})");
    // The data folder lies inside the scratch folder too, so nothing the world saves there lands
    // outside it.
    world = std::make_unique<World>(WorldConfig{.contentDir = dir.path(), .dataDir = dir.path() / "data"});
  }
};

// Sets the fields in one file, among them an explicit null and the three kinds of reference: ref
// for an object in the scene, asset for a text resource and prefab for a template. The field
// partner is left to the prefab tests.
TEST_F(LevelDataTest, EveryFieldKindIsRead) {
  ASSERT_TRUE(world->LoadSceneFromJson(R"({"objects": [
    {"name": "Level", "children": [{"name": "Target"}]},
    {"name": "H", "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2], "layer": 5, "tag": "Player",
     "components": [{"type": "Holder", "enabled": false, "fields": {
       "count": 3, "speed": 1.5, "flag": true, "label": "x", "offset": [1, 2, 3], "turn": [0, 90, 0],
       "tint": [1, 0, 0], "mode": 2, "inside": {"ref": "Level/Target"}, "outside": null,
       "points": [{"ref": "Level"}, {"ref": "Level/Target"}], "text": {"asset": "Levels"},
       "prefab": {"prefab": "Cars/Car"}}}]}]})"));
  Object* h = Object::Find("H");
  ASSERT_NE(h, nullptr);
  auto* c = h->GetComponent<Holder>();
  // Switched off by the file, yet its Awake has run, as the last check of this test shows.
  EXPECT_FALSE(c->enabled());
  EXPECT_EQ(c->count, 3);
  EXPECT_FLOAT_EQ(c->speed, 1.5f);
  EXPECT_TRUE(c->flag);
  EXPECT_EQ(c->label, "x");
  EXPECT_EQ(c->offset, Vector3(1, 2, 3));
  // Compares where the rotation sends the forward axis instead of its four numbers: 90 degrees
  // about y must turn forward into right. The tolerance allows for rounding in the sine and
  // cosine.
  EXPECT_NEAR(glm::length(c->turn * kForward - kRight), 0, 1e-5);
  // The file gives three numbers, and the missing alpha becomes 1.
  EXPECT_EQ(c->tint, (Color{1, 0, 0, 1}));
  EXPECT_EQ(c->mode, Mode::Stop);
  EXPECT_EQ(c->inside.get(), Object::Find("Level/Target"));
  EXPECT_FALSE(c->outside);
  ASSERT_EQ(c->points.size(), 2u);
  // The list holds Transforms, but the file names objects, and each path is turned into the
  // Transform of the object found.
  EXPECT_EQ(c->points[1]->gameObject().name(), "Target");
  EXPECT_EQ(c->text->text(), "Level\nA\nB\n");
  ASSERT_TRUE(c->prefab);
  // A prefab field receives the template itself, not an instance placed in the scene.
  EXPECT_TRUE(c->prefab->isTemplate());
  EXPECT_EQ(h->layer(), 5);
  EXPECT_TRUE(h->CompareTag("Player"));
  // Tags are compared with regard to case.
  EXPECT_FALSE(h->CompareTag("player"));
  EXPECT_EQ(h->transform().lossyScale(), Vector3(2));
  // Awake saw the finished reference, so references are resolved before the creation handlers run.
  EXPECT_EQ(c->insideAtAwake, "Target");
}

// A copy must be complete in itself: references to objects within the template are turned to their
// counterparts in the copy, and others are kept as they are. If the first rule broke, a spawned
// car would steer the template's wheel.
TEST_F(LevelDataTest, InstantiateRemapsInsideReferencesAndKeepsOutsideOnes) {
  Object* outside = Object::Create("Outside");
  Object* tmpl = Resources::Load<Object>("Cars/Car");
  ASSERT_NE(tmpl, nullptr);
  // Set on the template from code, so that the copy has a reference leading out of the tree.
  tmpl->GetComponent<Holder>()->outside = outside;
  Object* copy = Instantiate(*tmpl, Vector3(5, 0, 0), Identity());
  auto* h = copy->GetComponent<Holder>();
  // Find gives null for a missing child, so it is tested before its object is taken. The assertion
  // below then stops the test instead of letting it crash.
  Object* wheel = copy->transform().Find("Wheel") ? &copy->transform().Find("Wheel")->gameObject() : nullptr;
  ASSERT_NE(wheel, nullptr);
  EXPECT_EQ(copy->name(), "Car(Clone)");
  EXPECT_EQ(h->inside.get(), wheel);
  // References to components are remapped as those to objects are, and so are the items of a list
  // in the two checks that follow.
  EXPECT_EQ(h->partner.get(), wheel->GetComponent<Holder>());
  EXPECT_EQ(h->points[0].get(), &copy->transform());
  EXPECT_EQ(h->points[1].get(), &wheel->transform());
  EXPECT_EQ(h->outside.get(), outside);
  EXPECT_EQ(h->count, 4);
  EXPECT_EQ(h->insideAtAwake, "Wheel") << "creation handlers run, with copied fields, before Instantiate returns";
  // The root was placed at x = 5 and Wheel sits 1 further in the prefab, which gives 6.
  EXPECT_EQ(wheel->transform().position(), Vector3(6, 0, 0));
  EXPECT_FALSE(copy->isTemplate());
  // The template itself is untouched.
  EXPECT_EQ(tmpl->GetComponent<Holder>()->inside->name(), "Wheel");
  // The copy's references were changed in the copy alone: the template's wheel reference still
  // leads to a template object.
  EXPECT_TRUE(tmpl->GetComponent<Holder>()->inside->isTemplate());
}

// With a parent and no position given, the root keeps the prefab's placement relative to that
// parent. The parent is at y = 10 and Wheel at x = 1, hence (1, 10, 0) in the world.
TEST_F(LevelDataTest, InstantiateUnderAParentMakesThePlacementLocal) {
  Object* parent = Object::Create("Parent");
  parent->transform().setPosition({0, 10, 0});
  Object* copy = Instantiate(*Resources::Load<Object>("Cars/Car"), &parent->transform());
  EXPECT_EQ(copy->transform().parent(), &parent->transform());
  EXPECT_EQ(copy->transform().transform().Find("Wheel")->position(), Vector3(1, 10, 0));
}

// An override's path starts below the instance, as in "Wheel", while the references inside it
// start at the scene's roots. Red refers to Blue, which comes later in the file, so references can
// only be resolved once the objects of the whole file exist.
TEST_F(LevelDataTest, PrefabInstancesTakeOverridesAndAreReachableByPath) {
  ASSERT_TRUE(world->LoadSceneFromJson(R"({"objects": [
    {"prefab": "Cars/Car", "name": "Red", "position": [0, 0, 5],
     "overrides": [{"path": "Wheel", "active": false, "components": {"Holder": {"label": "spare", "inside": {"ref": "Blue"}}}}]},
    {"prefab": "Cars/Car", "name": "Blue", "children": [{"name": "Flag"}]},
    {"name": "Watcher", "components": [{"type": "Holder", "fields": {"inside": {"ref": "Red/Wheel"}}}]}]})"));
  Object* red = Object::Find("Red");
  Object* blue = Object::Find("Blue");
  ASSERT_NE(red, nullptr);
  ASSERT_NE(blue, nullptr);
  Transform* redWheel = red->transform().Find("Wheel");
  // An inactive child is still found by path, both here and by Watcher's reference below.
  EXPECT_FALSE(redWheel->gameObject().activeSelf());
  EXPECT_EQ(redWheel->GetComponent<Holder>()->label, "spare");
  EXPECT_EQ(redWheel->GetComponent<Holder>()->inside.get(), blue);
  // The prefab says "Car/Wheel", yet this instance is called Red, so the path is taken within the
  // prefab and not looked up in the scene.
  EXPECT_EQ(red->GetComponent<Holder>()->inside.get(), &redWheel->gameObject()) << "the prefab's own reference is remapped";
  // Children listed beside a prefab entry are added to those the prefab brings.
  EXPECT_NE(blue->transform().Find("Flag"), nullptr);
  EXPECT_EQ(Object::Find("Watcher")->GetComponent<Holder>()->inside.get(), &redWheel->gameObject());
  EXPECT_EQ(red->transform().position(), Vector3(0, 0, 5));
}

// A load asked for during a frame must not pull objects away from code still running in it. The
// request is made in frame 1, the old scene lasts to the end of that frame, and the change comes
// in frame 2.
TEST_F(LevelDataTest, SceneLoadRequestedMidFrameTakesEffectNextFrame) {
  ASSERT_TRUE(world->LoadSceneNow("First"));
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "First");
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 0);
  std::vector<std::string> loaded;
  // Notes the scene together with the frame it arrived in, so one text proves both.
  Connection c = SceneManager::sceneLoaded.Subscribe(
      [&](Scene s, LoadSceneMode) { loaded.push_back(s.name() + "@" + std::to_string(Time::frameCount())); });
  // Asks for the load in Update and looks at the active scene later in the same frame, in
  // LateUpdate.
  struct Loader : Behaviour {
    std::string seenInLateUpdate;
    void Update() override {
      if (Time::frameCount() == 1) SceneManager::LoadScene(1);
    }
    void LateUpdate() override {
      if (Time::frameCount() == 1) seenInLateUpdate = SceneManager::GetActiveScene().name();
    }
  };
  Object* keeper = Object::Create("Keeper");
  auto* loader = keeper->AddComponent<Loader>();
  // Without this the load of Second would destroy keeper, and the pointer to loader with it.
  DontDestroyOnLoad(keeper);
  // Runs frames 0 and 1. The request has been made by then but not carried out, so First must
  // still be whole.
  world->StepFrames(2);
  EXPECT_EQ(loader->seenInLateUpdate, "First");
  EXPECT_TRUE(loaded.empty());
  EXPECT_NE(Object::Find("One"), nullptr);
  world->Step();
  EXPECT_EQ(loaded, (std::vector<std::string>{"Second@2"}));
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Second");
  // Two and Three only: Keeper lives on but is not counted among the new scene's roots.
  EXPECT_EQ(SceneManager::GetActiveScene().GetRootObjects().size(), 2u);
  EXPECT_EQ(Object::Find("One"), nullptr);
  EXPECT_NE(Object::Find("Keeper"), nullptr) << "survives the Single load";
}

// Both requests wait for the next Step and are then carried out in the order they were made. The
// additive load comes first, so Second is already there to become the active scene when First
// goes.
TEST_F(LevelDataTest, AdditiveAndAsyncLoadsCompleteInRequestOrder) {
  ASSERT_TRUE(world->LoadSceneNow("First"));
  std::vector<std::string> order;
  AsyncOperation a = SceneManager::LoadSceneAsync("Second", LoadSceneMode::Additive);
  AsyncOperation b = SceneManager::UnloadSceneAsync("First");
  // Subscribed before the Step, so each callback is called in the course of it, and the shared
  // list records which request ended first.
  a.OnCompleted([&](const AsyncOperation&) { order.push_back("load"); });
  b.OnCompleted([&](const AsyncOperation&) { order.push_back("unload"); });
  EXPECT_FALSE(a.isDone());
  world->Step();
  EXPECT_TRUE(a.isDone() && a.succeeded());
  EXPECT_TRUE(b.isDone() && b.succeeded());
  EXPECT_EQ(order, (std::vector<std::string>{"load", "unload"}));
  // Two scenes after the load, one after the unload.
  EXPECT_EQ(SceneManager::sceneCount(), 1);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Second");
}

// A scene file is taken whole or not at all. A fault must neither remove what is already loaded
// nor leave some of the new objects behind.
TEST_F(LevelDataTest, AFaultySceneLeavesTheLoadedOnesAlone) {
  ASSERT_TRUE(world->LoadSceneNow("First"));
  // Half is sound and stands before the faulty entry, so a loader that created objects as it went
  // would leave it in the world.
  dir.Write("scenes/Broken.json", R"({"objects": [{"name": "Half"}, {"name": "Bad", "components": [{"type": "Nope"}]}]})");
  LogCapture capture;
  AsyncOperation op = SceneManager::LoadSceneAsync("Broken");
  world->Step();
  // A failed load still ends, so code waiting on isDone does not wait forever and has to ask
  // succeeded as well.
  EXPECT_TRUE(op.isDone());
  EXPECT_FALSE(op.succeeded());
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "First");
  EXPECT_NE(Object::Find("One"), nullptr);
  EXPECT_EQ(Object::Find("Half"), nullptr);
  EXPECT_EQ(capture.texts(LogLevel::Error),
            (std::vector<std::string>{"scenes/Broken.json: object \"Bad\": component 0: unknown component type \"Nope\""}));
}

// One faulty file: name becomes part of the test's name, text is the file's content, and error is
// the complete line expected in the log, with the file name in front.
struct BrokenCase {
  const char* name;
  const char* text;
  const char* error;
};

class BrokenSceneFile : public LevelDataTest, public ::testing::WithParamInterface<BrokenCase> {};

// The second argument only labels the messages, and no file of that name is written. Comparing the
// whole list also fails the test when one fault causes further lines, which would hide the real
// reason from whoever edits the level.
TEST_P(BrokenSceneFile, GivesOneClearError) {
  const BrokenCase& c = GetParam();
  LogCapture capture;
  EXPECT_FALSE(world->LoadSceneFromJson(c.text, "scenes/Bad.json"));
  EXPECT_EQ(capture.texts(LogLevel::Error), (std::vector<std::string>{c.error})) << c.name;
  EXPECT_EQ(SceneManager::GetActiveScene().rootCount(), 0) << "nothing of the file is left behind";
}

// Ranges are checked on the number as written and again on the result in the world. Scales of
// 10000 in a parent and its child are each allowed but multiply to 100000000, beyond 10000. A
// child at 50000 under a scale of 1000 lands at 50000000, beyond 100000. Messages name an object
// by its path from the root, such as P/A, and an entry without a name by its prefab.
INSTANTIATE_TEST_SUITE_P(
    LevelData, BrokenSceneFile,
    ::testing::Values(
        BrokenCase{"not json", "{\"objects\": [", "scenes/Bad.json: not valid JSON: parse error at line 1, column 14: "
                                                  "syntax error while parsing value - unexpected end of input; "
                                                  "expected '[', '{', or a literal"},
        BrokenCase{"no objects", "{\"things\": []}", "scenes/Bad.json: expected {\"objects\": [...]}, got an object"},
        BrokenCase{"nameless", "{\"objects\": [{\"tag\": \"Box\"}]}",
                   "scenes/Bad.json: entry 0 of \"objects\" has no \"name\""},
        BrokenCase{"slash in name", "{\"objects\": [{\"name\": \"a/b\"}]}",
                   "scenes/Bad.json: object \"a/b\": field \"name\": expected a non-empty text without '/' or NUL, got the "
                   "text \"a/b\""},
        BrokenCase{"unknown type", "{\"objects\": [{\"name\": \"A\", \"components\": [{\"type\": \"Vehicle2\"}]}]}",
                   "scenes/Bad.json: object \"A\": component 0: unknown component type \"Vehicle2\""},
        BrokenCase{"unknown field",
                   "{\"objects\": [{\"name\": \"A\", \"components\": [{\"type\": \"Holder\", \"fields\": {\"cout\": 1}}]}]}",
                   "scenes/Bad.json: object \"A\", component \"Holder\", field \"cout\": Holder has no such field"},
        BrokenCase{"wrong value kind",
                   "{\"objects\": [{\"name\": \"P\", \"children\": [{\"name\": \"A\", \"components\": [{\"type\": "
                   "\"Holder\", \"fields\": {\"speed\": \"fast\"}}]}]}]}",
                   "scenes/Bad.json: object \"P/A\", component \"Holder\", field \"speed\": expected a number, got the "
                   "text \"fast\""},
        BrokenCase{"fraction for an integer",
                   "{\"objects\": [{\"name\": \"A\", \"components\": [{\"type\": \"Holder\", \"fields\": {\"count\": 1.5}}]}]}",
                   "scenes/Bad.json: object \"A\", component \"Holder\", field \"count\": expected a whole number, got 1.5"},
        BrokenCase{"whole number beyond an integer field",
                   "{\"objects\": [{\"name\": \"A\", \"components\": [{\"type\": \"Holder\", \"fields\": {\"count\": 5000000000}}]}]}",
                   "scenes/Bad.json: object \"A\", component \"Holder\", field \"count\": expected a whole number from "
                   "-1000000 to 1000000, got 5000000000"},
        BrokenCase{"value its enum lacks",
                   "{\"objects\": [{\"name\": \"A\", \"components\": [{\"type\": \"Holder\", \"fields\": {\"mode\": 7}}]}]}",
                   "scenes/Bad.json: object \"A\", component \"Holder\", field \"mode\": expected a whole number from 0 "
                   "to 2, got 7"},
        BrokenCase{"count no memory can hold",
                   "{\"objects\": [{\"name\": \"A\", \"components\": [{\"type\": \"Holder\", \"fields\": {\"count\": 2000000000}}]}]}",
                   "scenes/Bad.json: object \"A\", component \"Holder\", field \"count\": expected a whole number from "
                   "-1000000 to 1000000, got 2000000000"},
        BrokenCase{"number beyond a float field",
                   "{\"objects\": [{\"name\": \"A\", \"components\": [{\"type\": \"Holder\", \"fields\": {\"speed\": 1e300}}]}]}",
                   "scenes/Bad.json: object \"A\", component \"Holder\", field \"speed\": expected a number from "
                   "-1000000 to 1000000, got 1e+300"},
        BrokenCase{"position near the float limit", "{\"objects\": [{\"name\": \"A\", \"position\": [0, 3e38, 0]}]}",
                   "scenes/Bad.json: object \"A\", field \"position\": item 1: expected a number from -100000 to "
                   "100000, got 3e+38"},
        BrokenCase{"scale near the float limit", "{\"objects\": [{\"name\": \"A\", \"scale\": [1e38, 1, 1]}]}",
                   "scenes/Bad.json: object \"A\", field \"scale\": item 0: expected a number from -10000 to 10000, "
                   "got 1e+38"},
        BrokenCase{"rotation beyond its range", "{\"objects\": [{\"name\": \"A\", \"rotation\": [0, 0, -1e30]}]}",
                   "scenes/Bad.json: object \"A\", field \"rotation\": item 2: expected a number from -100000 to "
                   "100000, got -1e+30"},
        BrokenCase{"vector field beyond its range",
                   "{\"objects\": [{\"name\": \"A\", \"components\": [{\"type\": \"Holder\", \"fields\": {\"offset\": [1, 2e6, 3]}}]}]}",
                   "scenes/Bad.json: object \"A\", component \"Holder\", field \"offset\": item 1: expected a number "
                   "from -1000000 to 1000000, got 2000000.0"},
        BrokenCase{"scales that multiply past the range",
                   "{\"objects\": [{\"name\": \"A\", \"scale\": [10000, 1, 1], \"children\": [{\"name\": \"B\", "
                   "\"scale\": [10000, 1, 1]}]}]}",
                   "scenes/Bad.json: object \"A/B\": field \"scale\": its size in the world is beyond 10000 times on "
                   "some axis (its parents' scales included)"},
        BrokenCase{"a place that a parent's scale carries past the range",
                   "{\"objects\": [{\"name\": \"A\", \"scale\": [1000, 1000, 1000], \"children\": [{\"name\": "
                   "\"B\", \"position\": [0, 0, 50000]}]}]}",
                   "scenes/Bad.json: object \"A/B\": field \"position\": its place in the world lies beyond 100000 on "
                   "some axis (its parents' scales included)"},
        BrokenCase{"dangling reference",
                   "{\"objects\": [{\"name\": \"A\", \"components\": [{\"type\": \"Holder\", \"fields\": {\"inside\": "
                   "{\"ref\": \"A/Ghost\"}}}]}]}",
                   "scenes/Bad.json: object \"A\", component \"Holder\", field \"inside\": no object at \"A/Ghost\" "
                   "(reference \"A/Ghost\")"},
        BrokenCase{"ambiguous reference",
                   "{\"objects\": [{\"name\": \"B\"}, {\"name\": \"B\"}, {\"name\": \"A\", \"components\": [{\"type\": "
                   "\"Holder\", \"fields\": {\"inside\": {\"ref\": \"B\"}}}]}]}",
                   "scenes/Bad.json: object \"A\", component \"Holder\", field \"inside\": the path \"B\" names 2 "
                   "objects (reference \"B\")"},
        BrokenCase{"reference to a missing component",
                   "{\"objects\": [{\"name\": \"B\"}, {\"name\": \"A\", \"components\": [{\"type\": \"Holder\", "
                   "\"fields\": {\"partner\": {\"ref\": \"B\"}}}]}]}",
                   "scenes/Bad.json: object \"A\", component \"Holder\", field \"partner\": the object at \"B\" has no "
                   "Holder"},
        BrokenCase{"short vector", "{\"objects\": [{\"name\": \"A\", \"position\": [1, 2]}]}",
                   "scenes/Bad.json: object \"A\", field \"position\": expected a list of 3 numbers, got a list of 2"},
        BrokenCase{"missing prefab", "{\"objects\": [{\"prefab\": \"Cars/Bus\"}]}",
                   "scenes/Bad.json: object \"Cars/Bus\": prefab \"Cars/Bus\" could not be loaded: no prefab "
                   "\"Cars/Bus\" under Resources/"},
        BrokenCase{"prefab path climbing out", "{\"objects\": [{\"prefab\": \"../secret\", \"name\": \"X\"}]}",
                   "scenes/Bad.json: object \"X\": prefab \"../secret\" could not be loaded: resource path "
                   "\"../secret\" may not climb out of its folder"},
        BrokenCase{"override of a missing child",
                   "{\"objects\": [{\"prefab\": \"Cars/Car\", \"overrides\": [{\"path\": \"Door\", \"active\": false}]}]}",
                   "scenes/Bad.json: object \"Car\": override: no object at \"Door\" (reference \"Door\")"},
        BrokenCase{"layer out of range", "{\"objects\": [{\"name\": \"A\", \"layer\": 40}]}",
                   "scenes/Bad.json: object \"A\": field \"layer\": expected a whole number 0..31, got the number 40"}),
    [](const auto& info) {
      // The test framework accepts only letters, digits and underscores in these names, so "slash
      // in name" becomes slash_in_name. Names must still differ after that, or the suite is
      // refused.
      std::string n = info.param.name;
      // The cast matters because isalnum is undefined for negative values, which a plain char can
      // hold.
      for (auto& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

}  // namespace

namespace {

// A file with many faults reports each of them, in the order the file is read:
// the entry's own keys (unknown ones in key order), its placement, its
// components and their fields, its children; prefab instances and their
// overrides likewise.
TEST_F(LevelDataTest, EveryFaultOfAFileIsReportedInReadingOrder) {
  // Made before the load, since the lines to compare are logged while the file is being read.
  LogCapture capture;
  // The faults here lie in the file's shape. Wrong field values such as "speed": "fast" in A are
  // there on purpose as well and must not be reported, because values are read only once the whole
  // shape is sound.
  EXPECT_FALSE(world->LoadSceneFromJson(R"({"objects": [
    {"name": "A", "zeta": 1, "alpha": 2, "tag": 5, "layer": -1, "active": "yes", "position": [1], "rotation": "r",
     "scale": [1, 2, 3, 4], "components": [
       {"type": "Holder", "extra": 1, "enabled": 3, "fields": {"cout": 1, "speed": "fast", "count": 2.5}},
       {"type": "Holder", "fields": [1]},
       {"type": "Nope"},
       {"fields": {}},
       {"type": "Engine::Transform", "enabled": false}],
     "children": [{"name": "", "tag": 1}, {"name": "B", "bogus": 0, "children": 3}, 7]},
    {"prefab": "Cars/Car", "name": "Van", "color": 1, "tag": [], "overrides": [
       {"path": "Wheel", "paint": 1, "active": 2, "components": {"Holder": {"count": "x", "spin": 1}, "Nope": {}}},
       {"path": "Wheel/Hub"},
       {"path": 3},
       5,
       {"components": []}],
     "children": [{"name": "Trailer", "layer": 2.5}]},
    {"prefab": "Cars/Car", "overrides": {}},
    {"name": "C", "components": {}, "children": {}}]})",
                                        "scenes/Many.json"));
  // The line for "alpha" stands before that for "zeta" although the file has them the other way
  // round. The child with an empty name gives only the line about its name and none for its bad
  // tag, so such an entry is given up at once, while its siblings are still read. The third entry
  // has no name and is called Car after the prefab's root. Engine::Transform is refused as a
  // component, since placement has keys of its own.
  EXPECT_EQ(capture.texts(LogLevel::Error), (std::vector<std::string>{
      "scenes/Many.json: object \"A\": unknown key \"alpha\"",
      "scenes/Many.json: object \"A\": unknown key \"zeta\"",
      "scenes/Many.json: object \"A\": field \"tag\": expected a text, got the number 5",
      "scenes/Many.json: object \"A\": field \"layer\": expected a whole number 0..31, got the number -1",
      "scenes/Many.json: object \"A\": field \"active\": expected true or false, got the text \"yes\"",
      "scenes/Many.json: object \"A\", field \"position\": expected a list of 3 numbers, got a list of 1",
      "scenes/Many.json: object \"A\", field \"rotation\": expected a list of 3 numbers, got the text \"r\"",
      "scenes/Many.json: object \"A\", field \"scale\": expected a list of 3 numbers, got a list of 4",
      "scenes/Many.json: object \"A\": component \"Holder\": unknown key \"extra\"",
      "scenes/Many.json: object \"A\": component \"Holder\", field \"enabled\": expected true or false",
      "scenes/Many.json: object \"A\", component \"Holder\", field \"cout\": Holder has no such field",
      "scenes/Many.json: object \"A\": component \"Holder\": \"fields\" must be an object",
      "scenes/Many.json: object \"A\": component 2: unknown component type \"Nope\"",
      "scenes/Many.json: object \"A\": component 3 needs a \"type\" text",
      "scenes/Many.json: object \"A\": component 4: unknown component type \"Engine::Transform\"",
      "scenes/Many.json: object \"A/\": field \"name\": expected a non-empty text without '/' or NUL, got the text \"\"",
      "scenes/Many.json: object \"A/B\": unknown key \"bogus\"",
      "scenes/Many.json: object \"A/B\": \"children\" must be a list",
      "scenes/Many.json: object \"A\": entry 2 must be an object, got the number 7",
      "scenes/Many.json: object \"Van\": unknown key \"color\"",
      "scenes/Many.json: object \"Van\": field \"tag\": expected a text, got a list",
      "scenes/Many.json: object \"Van/Wheel\": override: unknown key \"paint\"",
      "scenes/Many.json: object \"Van/Wheel\": field \"active\": expected true or false, got the number 2",
      "scenes/Many.json: object \"Van/Wheel\", component \"Holder\", field \"spin\": Holder has no such field",
      "scenes/Many.json: object \"Van/Wheel\": override: the object has no component \"Nope\"",
      "scenes/Many.json: object \"Van\": override: no object at \"Wheel/Hub\" (reference \"Wheel/Hub\")",
      "scenes/Many.json: object \"Van\": override \"path\" must be a text",
      "scenes/Many.json: object \"Van\": each override must be an object",
      "scenes/Many.json: object \"Van\": override \"components\" must map type names to fields",
      "scenes/Many.json: object \"Van/Trailer\": field \"layer\": expected a whole number 0..31, got the number 2.5",
      "scenes/Many.json: object \"Car\": \"overrides\" must be a list",
      "scenes/Many.json: object \"C\": \"components\" must be a list",
      "scenes/Many.json: object \"C\": \"children\" must be a list",
  }));
}

// Once the file's shape is sound, every field value is read, and each bad one
// reported: component by component in file order, fields in key order within
// each.
TEST_F(LevelDataTest, EveryBadFieldValueIsReportedInFileOrder) {
  // Catches the lines of the second stage, in which values are converted and references looked up.
  LogCapture capture;
  // Each key and component type here is known, so the load gets as far as the values. Sound values
  // are mixed in, such as flag and the first item of points, and must give no line.
  EXPECT_FALSE(world->LoadSceneFromJson(R"({"objects": [
    {"name": "A", "components": [
       {"type": "Holder", "fields": {"speed": "fast", "count": 2.5, "inside": {"ref": "A/Ghost"}, "flag": true}},
       {"type": "Holder", "fields": {"partner": {"ref": "B"}, "tint": [1, 2]}}],
     "children": [{"name": "K", "components": [{"type": "Holder", "fields": {"label": 3, "mode": "x"}}]}]},
    {"name": "B"},
    {"prefab": "Cars/Car", "name": "Van", "overrides": [
       {"path": "Wheel", "components": {"Holder": {"count": "x", "points": [{"ref": "Van/Wheel"}, {"ref": "Nobody"}]}}}]}]})",
                                        "scenes/Fields.json"));
  // In A's first Holder the file has speed, count, inside, and the lines come as count, inside,
  // speed. The next Holder follows with its own lines in the same way, and since both bear the
  // same name only the order tells them apart. After A comes its child K, then the overrides of
  // Van. A list with a bad item is reported once, under the name of its field.
  EXPECT_EQ(capture.texts(LogLevel::Error), (std::vector<std::string>{
      "scenes/Fields.json: object \"A\", component \"Holder\", field \"count\": expected a whole number, got 2.5",
      "scenes/Fields.json: object \"A\", component \"Holder\", field \"inside\": no object at \"A/Ghost\" (reference \"A/Ghost\")",
      "scenes/Fields.json: object \"A\", component \"Holder\", field \"speed\": expected a number, got the text \"fast\"",
      "scenes/Fields.json: object \"A\", component \"Holder\", field \"partner\": the object at \"B\" has no Holder",
      "scenes/Fields.json: object \"A\", component \"Holder\", field \"tint\": expected a list of 4 numbers, got a list of 2",
      "scenes/Fields.json: object \"A/K\", component \"Holder\", field \"label\": expected a text, got the number 3",
      "scenes/Fields.json: object \"A/K\", component \"Holder\", field \"mode\": expected a number, got the text \"x\"",
      "scenes/Fields.json: object \"Van/Wheel\", component \"Holder\", field \"count\": expected a number, got the text \"x\"",
      "scenes/Fields.json: object \"Van/Wheel\", component \"Holder\", field \"points\": no object at \"Nobody\" (reference \"Nobody\")",
  }));
}

}  // namespace
