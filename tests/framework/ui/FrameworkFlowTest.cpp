// The framework's flow as it ships: the boot scene of content/ with a fixture
// level list, driven by scripted presses like a tester's.
#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "framework/data/Profile.h"
#include "framework/services/ExperimentManager.h"
#include "framework/ui/CheatCorner.h"
#include "framework/ui/CheatMenu.h"
#include "framework/ui/CheatSequence.h"
#include "framework/ui/ExperimentButton.h"
#include "framework/ui/ExperimentSelector.h"
#include "framework/ui/Gameplay.h"
#include "framework/ui/Level.h"
#include "framework/ui/LevelButton.h"
#include "framework/ui/LevelNavigator.h"
#include "framework/ui/LevelSelector.h"
#include "framework/ui/SceneManager.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneManager.h"
#include "platform/input/InputTimeline.h"
#include "platform/input/TimelineInputSource.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "tests/framework/ui/FrameworkUiFixture.h"

namespace FrameworkUiTest {
namespace {

using Kestrane::Gameplay;

// A file that cannot be opened gives an empty string, which SetUp turns into a failure naming the
// file.
std::string ReadShipped(const std::string& relative) {
  std::ifstream in(std::string(STACKWAY_TEST_CONTENT) + "/" + relative);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A scene's text less the root objects that carry the game's own behaviours (the
// shipped gameplay scene holds the game's clip player): this suite runs the
// framework without the game.
std::string WithoutGameObjects(const std::string& sceneText) {
  nlohmann::json scene = nlohmann::json::parse(sceneText);
  nlohmann::json kept = nlohmann::json::array();
  for (const auto& root : scene["objects"]) {
    // One component from outside the two namespaces drops the whole root, and so does a component
    // without a type. A root with no components is kept. The children's components are not looked
    // at.
    bool framework = true;
    for (const auto& c : root.value("components", nlohmann::json::array())) {
      const std::string type = c.value("type", "");
      // rfind with position 0 can match only at the start, so this tests for a prefix.
      framework = framework && (type.rfind("Kestrane::", 0) == 0 || type.rfind("Engine::", 0) == 0);
    }
    if (framework) kept.push_back(root);
  }
  // Only the object list is replaced; the scene's other keys pass through unchanged.
  scene["objects"] = kept;
  return scene.dump();
}

// Builds a content folder from the shipped scenes and settings plus generated levels, then boots
// it and presses its buttons. The files are written in SetUp, before a test creates its world, and
// the helpers from WaitForLevel on expect that world to exist.
class FrameworkFlowTest : public Fixture {
 protected:
  void SetUp() override {
    for (const char* file : {"scenes/GameManager.json", "scenes/Gameplay.json", "settings.json"}) {
      const std::string text = ReadShipped(file);
      // A fatal failure in SetUp keeps the test body from running, so no test boots with an empty
      // scene.
      ASSERT_FALSE(text.empty()) << file;
      Write(file, std::string(file) == "scenes/Gameplay.json" ? WithoutGameObjects(text) : text);
    }
    std::string csv = "Level\n";
    // Level n is named Ln, so a built level's name tells which number was chosen. Forty rows leave
    // room beyond level 28, the highest one these tests build.
    for (int i = 1; i <= 40; ++i) {
      const std::string name = "L" + std::to_string(i);
      csv += name + "\n";
      Write("Resources/Levels/" + name + ".json",
            R"({"objects": [{"name": ")" + name +
                R"(", "components": [{"type": "Kestrane::Level"}, {"type": "Kestrane::LevelNavigator"}]}]})");
    }
    Write("Resources/Levels.csv", csv);
  }

  // Boots the shipped boot scene with `presses` (pointer taps in screen pixels,
  // one every 0.1 s from 1 s on) and runs until the level is built.
  void Boot(const std::vector<std::pair<float, float>>& presses = {}) {
    world = std::make_unique<Engine::World>(Config());
    // The size PixelsOf is written for; on another screen its points would fall into other
    // regions.
    Engine::Screen::SetHeadlessSize(540, 960);
    std::string events;
    float at = 1.0f;
    for (auto [x, y] : presses) {
      if (!events.empty()) events += ",";
      events += R"({"at": )" + std::to_string(at) + R"(, "tap": "mouse0", "x": )" + std::to_string(x) +
                R"(, "y": )" + std::to_string(y) + "}";
      at += 0.1f;
    }
    std::string error;
    auto timeline = Engine::InputTimeline::Parse(R"({"events": [)" + events + "]}", &error);
    ASSERT_TRUE(timeline) << error;
    world->Provide<Engine::InputSource>(std::make_unique<Engine::TimelineInputSource>(*timeline));
    ASSERT_TRUE(world->LoadSceneNow("GameManager"));
    WaitForLevel();
    // Runs to half a second after the slot that follows the last tap, less the time already spent
    // on loading. Ten taps take the slots from 1.0 to 1.9 s and leave `at` at 2.0, so the run ends
    // at 2.5 s.
    world->StepSeconds(at + 0.5 - world->clock().time());
  }
  void WaitForLevel() {
    // The frame limit ends the wait if no level is ever built, and the assertion then reports it.
    for (int i = 0; i < 900 && !(Gameplay::Instance() && Gameplay::Instance()->Level()); ++i) world->Step();
    ASSERT_TRUE(Gameplay::Instance() && Gameplay::Instance()->Level());
  }
  std::string BuiltLevel() const {
    std::string name = Gameplay::Instance()->Level()->gameObject().name();
    // Drops whatever follows an opening parenthesis in the object's name. Without one, find gives
    // npos and the whole name is returned.
    return name.substr(0, name.find('('));
  }
  Kestrane::CheatMenu& Menu() const { return *Engine::FindObjectOfType<Kestrane::CheatMenu>(); }
  // `name` has to be a child of the menu's Bar that carries a Button.
  Engine::Button& MenuButton(const char* name) const {
    return *Menu().transform().Find(std::string("Bar/") + name)->gameObject().GetComponent<Engine::Button>();
  }
  // Where a press lands for each corner on a 540 x 960 screen (2 reference units a pixel).
  static std::pair<float, float> PixelsOf(Kestrane::CheatCorner corner) {
    // Ten pixels from an edge is 20 reference units, inside the 100-unit corner regions. The top
    // right point (530, 950) becomes (1060, 1900), beyond the limits of 980 and 1820.
    switch (corner) {
      case Kestrane::CheatCorner::BottomLeft: return {10, 10};
      case Kestrane::CheatCorner::BottomRight: return {530, 10};
      case Kestrane::CheatCorner::TopLeft: return {10, 950};
      case Kestrane::CheatCorner::TopRight: return {530, 950};
      case Kestrane::CheatCorner::None: break;
    }
    // The middle of the screen, outside every corner region, serves as the wrong press.
    return {270, 480};
  }
  // Clicks `button` and runs until the reloaded gameplay scene has built its level.
  void ClickAndReload(Engine::Button& button) {
    // The Ref turns false once the old gameplay object is destroyed. Waiting for Instance() and
    // its level alone would end at once, since the old scene still satisfies both right after the
    // click.
    Engine::Ref<Gameplay> before = Gameplay::Instance();
    button.Click();
    for (int i = 0; i < 60 && (before || !Gameplay::Instance() || !Gameplay::Instance()->Level()); ++i) world->Step();
    EXPECT_FALSE(before) << "the gameplay scene was not reloaded";
  }
};

TEST_F(FrameworkFlowTest, BootBuildsTheProfilesLevelAndUncoversTheScreen) {
  world = std::make_unique<Engine::World>(Config());
  ASSERT_TRUE(world->LoadSceneNow("GameManager"));
  Engine::Transform& screens = Engine::Object::Find("Screens")->transform();
  EXPECT_TRUE(screens.Find("Splash")->gameObject().activeSelf());
  EXPECT_TRUE(screens.Find("Loading Shield")->gameObject().activeSelf());
  // Set after the boot scene has loaded but before the gameplay level is built, so L3 shows that
  // the profile is read when the level is built.
  Kestrane::Profile::SetLevel(3);
  WaitForLevel();
  EXPECT_EQ(BuiltLevel(), "L3");
  // The splash and the shield are given a little time to go away after the level appears.
  world->StepSeconds(0.6);
  EXPECT_FALSE(screens.Find("Splash")->gameObject().activeSelf());
  EXPECT_FALSE(screens.Find("Loading Shield")->gameObject().activeSelf());
  // The drive control's lookup by name is not caught by the boot object.
  EXPECT_EQ(Engine::Object::Find("GameManager"), nullptr);
  EXPECT_FALSE(Menu().canvas->enabled());
}

TEST_F(FrameworkFlowTest, TenCornerPressesOpenTheMenuAndAWrongOneStartsOver) {
  std::vector<std::pair<float, float>> presses;
  for (Kestrane::CheatCorner corner : Kestrane::kCheatSequence) presses.push_back(PixelsOf(corner));
  auto withSlip = presses;
  // Five correct presses, the slip, then the other five. The slip puts the counter back to 0, so
  // the five that follow cannot bring it to 10.
  withSlip.insert(withSlip.begin() + 5, PixelsOf(Kestrane::CheatCorner::None));

  Boot(withSlip);
  EXPECT_FALSE(Menu().canvas->enabled());
  // Boot constructs the new world before its assignment would release the old one, so the old one
  // is destroyed here first.
  world.reset();

  Boot(presses);
  EXPECT_TRUE(Menu().canvas->enabled());
  EXPECT_EQ(Menu().Counter(), 10);
}

TEST_F(FrameworkFlowTest, MenuButtonsRestartAndStepThroughTheLevels) {
  Boot();
  ASSERT_EQ(BuiltLevel(), "L1");
  ClickAndReload(MenuButton("Prev"));  // level 1 stays level 1
  EXPECT_EQ(BuiltLevel(), "L1");
  ClickAndReload(MenuButton("Next"));
  EXPECT_EQ(BuiltLevel(), "L2");
  ClickAndReload(MenuButton("Next"));
  // The profile stands at 3 after the second Next. Restart must build L3 again without moving the
  // number.
  ClickAndReload(MenuButton("Restart"));
  EXPECT_EQ(BuiltLevel(), "L3");
  EXPECT_EQ(Kestrane::Profile::Level(), 3);
  ClickAndReload(MenuButton("Prev"));
  EXPECT_EQ(BuiltLevel(), "L2");
}

// The secondary button restarts the level as retry does: the gameplay scene is
// rebuilt for the same profile level, and no scene of the list is asked for.
TEST_F(FrameworkFlowTest, TheSecondaryButtonRebuildsTheGameplayLevel) {
  Boot();
  // Setting the level builds nothing by itself; the Restart that follows brings L4 up.
  Kestrane::Profile::SetLevel(4);
  ClickAndReload(MenuButton("Restart"));
  ASSERT_EQ(BuiltLevel(), "L4");
  Engine::Ref<Gameplay> before = Gameplay::Instance();
  // The tap is placed just ahead of the current clock, since the world has already been running.
  const double at = world->clock().time() + 0.1;
  std::string error;
  auto timeline = Engine::InputTimeline::Parse(
      R"({"events": [{"at": )" + std::to_string(at) + R"(, "tap": "mouse1", "x": 270, "y": 480}]})", &error);
  ASSERT_TRUE(timeline) << error;
  world->Provide<Engine::InputSource>(std::make_unique<Engine::TimelineInputSource>(*timeline));
  // Capturing starts after the setup, so the error count below covers just the rebuild caused by
  // the tap.
  Engine::LogCapture log;
  world->StepSeconds(0.5);
  // The level name alone proves nothing, as it was L4 before the tap; the destroyed old object
  // shows that a rebuild took place.
  EXPECT_FALSE(before) << "the gameplay scene was not rebuilt";
  ASSERT_TRUE(Gameplay::Instance() && Gameplay::Instance()->Level());
  EXPECT_EQ(BuiltLevel(), "L4");
  EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u) << testing::PrintToString(log.texts(Engine::LogLevel::Error));
}

TEST_F(FrameworkFlowTest, NextAtTheIntLimitStaysAtTheLimit) {
  Boot();
  constexpr int kLast = std::numeric_limits<int>::max();
  Kestrane::Profile::SetLevel(kLast);
  // A plain click, because only the profile number matters here. Adding 1 to the largest int would
  // overflow, which is undefined in C++, so the step has to stop at the limit.
  MenuButton("Next").Click();
  EXPECT_EQ(Kestrane::Profile::Level(), kLast);
  // The navigator component is a second way to the next level and must keep the same limit.
  Engine::Object::Create("Navigator")->AddComponent<Kestrane::LevelNavigator>()->OnNextButtonPress();
  EXPECT_EQ(Kestrane::Profile::Level(), kLast);
}

TEST_F(FrameworkFlowTest, LevelListShowsTheCurrentLevelAndJumps) {
  Boot();
  // Levels count from 1 and list rows from 0, so level 25 is row 24.
  Kestrane::Profile::SetLevel(25);
  Kestrane::LevelSelector& selector = *Menu().levelSelector;
  EXPECT_FALSE(selector.gameObject().activeSelf());
  MenuButton("Levels").Click();
  world->Step();
  ASSERT_TRUE(selector.gameObject().activeSelf());
  EXPECT_EQ(selector.FirstShown(), 24);  // scrolled to the current level

  Kestrane::LevelButton* current = nullptr;
  Kestrane::LevelButton* other = nullptr;
  for (auto* button : selector.GetComponentsInChildren<Kestrane::LevelButton>()) {
    if (button->Index() == 24) current = button;
    if (button->Index() == 26) other = button;
  }
  ASSERT_TRUE(current && other);
  EXPECT_EQ(current->text->text(), "25 - L25");
  // The current level's row cannot be clicked, while the other rows' buttons jump to their level.
  EXPECT_FALSE(current->button->interactable());
  EXPECT_TRUE(other->button->interactable());

  // Row 26 is level 27, hence L27.
  ClickAndReload(*other->button);
  EXPECT_EQ(BuiltLevel(), "L27");
  EXPECT_FALSE(selector.gameObject().activeSelf());

  // Shown again after a level step, it follows the new current level.
  ClickAndReload(MenuButton("Next"));
  MenuButton("Levels").Click();
  world->Step();
  // Next went from level 27 to 28, which is row 27. A list that kept its earlier scroll position
  // would still start at 24.
  EXPECT_EQ(selector.FirstShown(), 27);
}

TEST_F(FrameworkFlowTest, ExperimentListGreysTheActiveArmAndSwitches) {
  Boot();
  auto& selector = *Menu().experimentSelector;
  MenuButton("Experiments").Click();
  world->Step();
  ASSERT_TRUE(selector.gameObject().activeSelf());
  auto buttons = selector.GetComponentsInChildren<Kestrane::ExperimentButton>();
  ASSERT_EQ(buttons.size(), Kestrane::ExperimentManager::Experiments().size());
  Kestrane::ExperimentButton* inactive = nullptr;
  for (auto* b : buttons) {
    const bool active = b->Experiment() == Kestrane::ExperimentManager::ActiveExperiment();
    // The active arm's button is greyed out, and the others can be clicked.
    EXPECT_EQ(b->button->interactable(), !active);
    if (!active) inactive = b;
  }
  // Switching needs at least one arm that is not active, so a list with a single experiment would
  // stop here.
  ASSERT_NE(inactive, nullptr);
  // Read before the click, so the checks after the reload do not depend on the list's button.
  const Kestrane::ExperimentType chosen = inactive->Experiment();
  EXPECT_EQ(inactive->text->text(), chosen == Kestrane::ExperimentType::Origin ? "Origin" : "NewFeature");
  ClickAndReload(*inactive->button);
  EXPECT_EQ(Kestrane::ExperimentManager::ActiveExperiment(), chosen);
  EXPECT_FALSE(selector.gameObject().activeSelf());
}

}  // namespace
}  // namespace FrameworkUiTest
