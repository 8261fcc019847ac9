// The framework's gameplay scene: it waits for the boot, builds the profile's
// level from the level resources, and uncovers the screen.
#include <gtest/gtest.h>

#include "framework/data/Profile.h"
#include "framework/services/GameManager.h"
#include "framework/ui/Gameplay.h"
#include "framework/ui/Level.h"
#include "framework/ui/LevelNavigator.h"
#include "framework/ui/SceneManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "tests/framework/ui/FrameworkUiFixture.h"

namespace FrameworkUiTest {
namespace {

using Kestrane::Gameplay;
using Kestrane::SceneID;
using Kestrane::SceneManager;

// WriteLevels comes first, then Start, then OpenGameplay: the files must exist before the world
// reads them, and a scene can be opened once the manager is there.
class GameplayTest : public Fixture {
 protected:
  // A level list of `count` names L1..Ln, each with its level resource.
  void WriteLevels(int count, bool withResources = true) {
    // The first row is the column heading. Two levels give "Level", "L1", "L2"; a count of 0
    // leaves the heading alone, which is the empty list.
    std::string csv = "Level\n";
    for (int i = 1; i <= count; ++i) {
      const std::string name = "L" + std::to_string(i);
      csv += name + "\n";
      // Without resources the names are still listed but have no file behind them, which gives the
      // missing resource case.
      if (withResources)
        Write("Resources/Levels/" + name + ".json",
              R"({"objects": [{"name": ")" + name +
                  R"(", "components": [{"type": "Kestrane::Level"}, {"type": "Kestrane::LevelNavigator"}]}]})");
    }
    Write("Resources/Levels.csv", csv);
    Write("scenes/Gameplay.json", R"({"objects": [{"name": "Root", "components": [{"type": "Kestrane::Gameplay"}]}]})");
  }
  // Opens the gameplay scene as the boot does and steps until its level is
  // built (or `seconds` have passed).
  void OpenGameplay(double seconds = 10.0) {
    SceneManager::OpenScene(SceneID::Gameplay, {}, Kestrane::SceneOpenType::Additive);
    WaitForLevel(seconds);
  }
  void WaitForLevel(double seconds) {
    // Ten seconds at 1/60 s is about 600 frames. Running out of them is not reported here, so
    // callers check the level themselves.
    const int frames = static_cast<int>(seconds / frameTime);
    for (int i = 0; i < frames && !(Gameplay::Instance() && Gameplay::Instance()->Level()); ++i) world->Step();
  }
  std::string BuiltLevel() const {
    Gameplay* gameplay = Gameplay::Instance();
    if (!gameplay || !gameplay->Level()) return "";
    // A copy of a template carries the template's name with "(Clone)".
    std::string name = gameplay->Level()->gameObject().name();
    // The suffix is seven characters long: "L1(Clone)" becomes "L1".
    if (name.ends_with("(Clone)")) name.resize(name.size() - 7);
    return name;
  }
  // The screen counts as covered while either the splash or the loading shield is switched on. The
  // object names are those of the fixture's Boot scene, which must be loaded, since the lookups
  // are used without a null check.
  bool Covered() const {
    Engine::Transform& manager = Engine::Object::Find("Manager")->transform();
    return manager.Find("Splash")->gameObject().activeSelf() || manager.Find("LoadingShield")->gameObject().activeSelf();
  }
};

TEST(GameplayLevelIndex, CyclesThroughTheListAndRefusesWhatHasNoIndex) {
  struct Case { int level, count; std::optional<int> index; };
  // The expected values follow (level - 1) % count with the sign kept: 21 gives 20 % 20 = 0, and
  // -19 gives -20 % 20 = 0, while 0 gives -1, which is no index. A count of 0 must not reach the
  // division. For the smallest int, level - 1 does not fit an int; if it wrapped to the largest
  // one, the remainder by 7 would be a plausible 1, so this case catches that.
  for (const Case& c : std::vector<Case>{{1, 20, 0}, {20, 20, 19}, {21, 20, 0}, {41, 20, 0}, {0, 20, std::nullopt},
                                         {-5, 20, std::nullopt}, {-19, 20, 0}, {3, 0, std::nullopt},
                                         {std::numeric_limits<int>::min(), 7, std::nullopt}}) {
    SCOPED_TRACE(testing::Message() << c.level << " of " << c.count);
    EXPECT_EQ(Gameplay::LevelIndex(c.level, c.count), c.index);
  }
}

TEST_F(GameplayTest, BuildsTheProfilesLevelOfTwentyAfterTheBoot) {
  WriteLevels(20);
  for (auto [level, expected] : std::vector<std::pair<int, std::string>>{{1, "L1"}, {20, "L20"}, {21, "L1"}}) {
    SCOPED_TRACE(level);
    Start();
    // Set before the scene is opened, so that the build finds this level. Level 21 of twenty comes
    // round to L1 again.
    Kestrane::Profile::SetLevel(level);
    // Level loading waits for the boot.
    SceneManager::OpenScene(SceneID::Gameplay, {}, Kestrane::SceneOpenType::Additive);
    Frames(3);
    ASSERT_NE(Gameplay::Instance(), nullptr);
    // Whether three frames are enough to build the level is left open; if it is not there yet, the
    // cover must still be up.
    if (Gameplay::Instance()->Level() == nullptr) {
      EXPECT_TRUE(Covered());
    }
    WaitForLevel(10.0);
    EXPECT_EQ(BuiltLevel(), expected);
    EXPECT_EQ(Gameplay::Instance()->Level()->transform().parent(), &Gameplay::Instance()->transform());
    world->StepSeconds(0.6);  // the cover's and the splash's fades
    EXPECT_FALSE(Covered());
    // Start builds the new world before its assignment destroys the old one, so without this reset
    // two worlds would be alive at the same time.
    world.reset();
  }
}

TEST_F(GameplayTest, ReloadBuildsTheLevelAgainInTheFreshRootsFirstFrame) {
  WriteLevels(3);
  Start();
  OpenGameplay();
  ASSERT_EQ(BuiltLevel(), "L1");
  // The Ref is expected to read as empty once its object is destroyed, which shows below that the
  // scene was really replaced and not reused.
  Engine::Ref<Gameplay> first = Gameplay::Instance();

  // The level's next button steps the profile and rebuilds the scene.
  Gameplay::Instance()->Level()->GetComponent<Kestrane::LevelNavigator>()->OnNextButtonPress();
  EXPECT_EQ(Kestrane::Profile::Level(), 2);
  Frames(2);  // the request, then the fresh scene's load and first frame
  EXPECT_FALSE(first);
  EXPECT_EQ(BuiltLevel(), "L2");

  // Retry rebuilds the scene without stepping the profile, so both the level and its name stay at
  // 2.
  Gameplay::Instance()->Level()->GetComponent<Kestrane::LevelNavigator>()->OnRetryButtonPress();
  Frames(2);
  EXPECT_EQ(BuiltLevel(), "L2");
  EXPECT_EQ(Kestrane::Profile::Level(), 2);
  // One visible scene means that the reloads replaced the gameplay scene and did not stack another
  // on top.
  EXPECT_EQ(SceneManager::VisibleScenes().size(), 1u);
}

TEST_F(GameplayTest, ALevelThatCannotBeBuiltIsSaidOnScreenWithTheNextButton) {
  struct Case {
    const char* what;
    int count;
    bool resources;
    std::string resource;  // written over Resources/Levels/L1.json when not empty
    std::string error;
  };
  // The order of the cases matters: they share one content folder and WriteLevels deletes nothing,
  // so the two cases without resources must run before those that write L1.json. The errors name
  // L1, so each case also counts on its new world starting at the first level, though the case
  // before stepped the profile.
  for (const Case& c : {
           Case{"empty list", 0, false, "", "Gameplay: the level list is empty; there is no level to build"},
           Case{"missing resource", 2, false, "",
                "Gameplay: no level resource at 'Levels/L1': no prefab \"Levels/L1\" under Resources/"},
           Case{"refused resource", 2, true, R"({"objects": [{"name": "L1", "position": [0, 3e38, 0]}]})",
                "Gameplay: no level resource at 'Levels/L1': Resources/Levels/L1.json: object \"L1\", field "
                "\"position\": item 1: expected a number from -100000 to 100000, got 3e+38"},
           Case{"resource without its level object", 2, true, R"({"objects": [{"name": "L1"}]})",
                "Gameplay: the level resource 'Levels/L1' has no Kestrane::Level on its root object \"L1\""},
       }) {
    SCOPED_TRACE(c.what);
    WriteLevels(c.count, c.resources);
    // Written after WriteLevels, which would otherwise put the good L1.json back over it.
    if (!c.resource.empty()) Write("Resources/Levels/L1.json", c.resource);
    Start();
    // Capturing begins after Start, so messages from loading the Boot scene are not among the
    // texts.
    Engine::LogCapture log;
    SceneManager::OpenScene(SceneID::Gameplay, {}, Kestrane::SceneOpenType::Additive);
    // No level will appear to wait for, so the full ten seconds run; the error, the uncovering and
    // the panel must all have happened by then.
    world->StepSeconds(10.0);
    EXPECT_TRUE(log.Contains(c.error)) << testing::PrintToString(log.texts());
    EXPECT_EQ(BuiltLevel(), "");
    EXPECT_FALSE(Covered());
    EXPECT_FALSE(SceneManager::IsBusy());
    EXPECT_TRUE(Engine::Application::levelUnbuilt()) << "the run ends with exit code 1";
    // On screen: the message and a next button that steps the profile's level.
    Engine::Transform* panel = Gameplay::Instance()->transform().Find("Level Unavailable");
    ASSERT_TRUE(panel);
    EXPECT_NE(panel->Find("Message")->gameObject().GetComponent<Engine::Text>()->text().find("could not be loaded"),
              std::string::npos);
    EXPECT_TRUE(panel->Find("Next Button")->gameObject().activeInHierarchy());
    // The click is compared with the level read just before it, so the check does not depend on
    // where the profile stands.
    const int level = Kestrane::Profile::Level();
    panel->Find("Next Button")->gameObject().GetComponent<Engine::Button>()->Click();
    EXPECT_EQ(Kestrane::Profile::Level(), level + 1);
    world.reset();
  }
}

TEST_F(GameplayTest, TheLevelsCaptionReadsItsOwnName) {
  WriteLevels(1);
  // A caption label that the level's own handlers fill with something else at their start.
  Write("Resources/Levels/L1.json", R"({"objects": [{"name": "L1", "components": [
      {"type": "Kestrane::Level"},
      {"type": "Kestrane::LevelNavigator", "fields": {"caption": "LEVEL L1", "levelNumber": {"ref": "L1/Caption"}}}],
    "children": [{"name": "Caption", "components": [{"type": "Engine::RectTransform"},
                                                   {"type": "Engine::Text", "fields": {"text": "LEVEL GameManager"}}]}]}]})");
  Start();
  OpenGameplay();
  // OpenGameplay stops as soon as the level exists; one more frame lets the start handlers fill
  // the label before it is read.
  Frames(1);
  auto* caption = Gameplay::Instance()->Level()->transform().Find("Caption")->gameObject().GetComponent<Engine::Text>();
  EXPECT_EQ(caption->text(), "LEVEL L1");
}

TEST_F(GameplayTest, StateChangesRunOnlyOnRealChanges) {
  WriteLevels(1);
  Start();
  OpenGameplay();
  Gameplay& gameplay = *Gameplay::Instance();
  EXPECT_EQ(gameplay.CurrentState(), Gameplay::State::Init);
  gameplay.Win();
  // The second Win finds the state already reached and must leave it so. Play afterwards shows
  // that Win is not a final state.
  gameplay.Win();
  EXPECT_EQ(gameplay.CurrentState(), Gameplay::State::Win);
  gameplay.Play();
  EXPECT_EQ(gameplay.CurrentState(), Gameplay::State::Play);
}

}  // namespace
}  // namespace FrameworkUiTest
