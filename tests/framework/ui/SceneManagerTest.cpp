// The scene manager's queue driven through real engine scene loads: which
// screens are loaded, shown, parked and destroyed, and when each action ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "framework/ui/ExtentionHelpers.h"
#include "framework/ui/SceneManager.h"
#include "framework/ui/SceneNames.h"
#include "framework/ui/SceneShield.h"
#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneManager.h"
#include "platform/input/InputSystem.h"
#include "platform/input/InputTimeline.h"
#include "platform/input/TimelineInputSource.h"
#include "platform/ui/Image.h"
#include "tests/framework/ui/FrameworkUiFixture.h"

namespace FrameworkUiTest {
namespace {

using Kestrane::SceneID;
using Kestrane::SceneManager;
using Kestrane::SceneOpenType;
using ActionType = SceneManager::ActionType;

// Reads the game object's name from each root and keeps the list's order, so one comparison checks
// both which roots are listed and where they stand. Entries must not be null, since each is
// dereferenced.
std::vector<std::string> Names(const auto& roots) {
  std::vector<std::string> out;
  for (auto* root : roots) out.push_back(root->gameObject().name());
  return out;
}

// The shield starts inactive, so it is reached through its active parent.
Kestrane::SceneShield& PopupShield() {
  return *Engine::Object::Find("Manager")->transform().Find("PopupShield")->gameObject().GetComponent<Kestrane::SceneShield>();
}

// Each test builds its screens as scene files, starts the manager, queues requests and then
// advances a fixed number of frames. Requests made between two Frames calls therefore all wait in
// the queue before the first of them runs.
class SceneManagerTest : public Fixture {};

// The two lookups are not inverses of each other: the GameManager id yields the fallback name
// InvalidScene, while the text GameManager still resolves to that id.
TEST(SceneNames, NamesAndIdentifiers) {
  EXPECT_EQ(Kestrane::SceneNames::GetSceneName(SceneID::GameManager), "InvalidScene");
  EXPECT_EQ(Kestrane::SceneNames::GetSceneName(SceneID::Gameplay), "Gameplay");
  EXPECT_EQ(Kestrane::SceneNames::GetSceneName(SceneID::END), "InvalidScene");
  EXPECT_EQ(Kestrane::ExtentionHelpers::GetName(SceneID::Gameplay), "Gameplay");
  // An id cast from -1 gets the same fallback name as END, so a caller always has a name to print.
  EXPECT_EQ(Kestrane::SceneNames::GetSceneName(static_cast<SceneID>(-1)), "InvalidScene");
  EXPECT_EQ(SceneManager::GetSceneID("Gameplay"), SceneID::Gameplay);
  EXPECT_EQ(SceneManager::GetSceneID("GameManager"), SceneID::GameManager);
  // Matching respects letter case. A name that is not found comes back as END, so END doubles as
  // the not-found result and callers have to test for it.
  EXPECT_EQ(SceneManager::GetSceneID("gameplay"), SceneID::END);
  EXPECT_EQ(SceneManager::GetSceneID(""), SceneID::END);
}

TEST_F(SceneManagerTest, TwoOpensInOneFrameLoadTheSceneOnce) {
  WriteScreen("Gameplay", "Test::Screen");
  Start();
  // Both requests are queued before any frame runs, so the second is accepted while the scene is
  // still not loaded.
  SceneManager::OpenScene(SceneID::Gameplay, std::string("first"), SceneOpenType::Additive);
  SceneManager::OpenScene(SceneID::Gameplay, std::string("second"), SceneOpenType::Additive);
  Frames(6);
  // One init and one show animation stand for both requests. The data "first" reaches the screen
  // and "second" is dropped, because the second open finds the scene already shown.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"init Gameplay first", "in Gameplay"}));
  EXPECT_EQ(Names(SceneManager::VisibleScenes()), std::vector<std::string>{"Gameplay"});
  EXPECT_FALSE(SceneManager::IsBusy());
  // The emptied engine scene is gone; the root lives under the manager's "scenes" node.
  EXPECT_FALSE(Engine::SceneManager::GetSceneByName("Gameplay").isLoaded());
  EXPECT_NE(Engine::Object::Find("Manager/scenes/Gameplay"), nullptr);
}

TEST_F(SceneManagerTest, SingleOpenParksTheKeptSceneAndDestroysTheOther) {
  // The aliveAfterClose field is the one difference between Kept and Other, and it decides between
  // parking in the pool and destruction.
  WriteScreen("Kept", "Test::Screen", R"({"aliveAfterClose": true})");
  WriteScreen("Other", "Test::Screen");
  WriteScreen("Menu", "Test::Popup");
  WriteScreen("Gameplay", "Test::Screen");
  // The manager takes over screens that are already loaded. Menu is a popup, so it goes to the
  // popup list and is absent from the visible scenes.
  Start({"Kept", "Other", "Menu"});
  ASSERT_EQ(Names(SceneManager::VisibleScenes()), (std::vector<std::string>{"Kept", "Other"}));
  // The Ref reads as false once its object is destroyed, which lets the test ask about the object
  // afterwards. A plain pointer would dangle.
  Engine::Ref<Engine::Object> other = &SceneManager::VisibleScenes()[1]->gameObject();

  // A Single open clears the visible scenes to make room for the new one, but leaves open popups
  // alone, as the last check on Menu confirms.
  SceneManager::OpenScene(SceneID::Gameplay, {}, SceneOpenType::Single);
  Frames(4);
  EXPECT_EQ(Names(SceneManager::VisibleScenes()), std::vector<std::string>{"Gameplay"});
  EXPECT_FALSE(other);  // destroyed
  Engine::Transform* kept = SceneManager::PoolNode()->Find("Kept");
  ASSERT_NE(kept, nullptr);
  // A parked root has both marks: it hangs under the pool node and it is inactive.
  EXPECT_FALSE(kept->gameObject().activeSelf());
  EXPECT_EQ(Names(SceneManager::VisiblePopups()), std::vector<std::string>{"Menu"});
}

TEST_F(SceneManagerTest, PopupStackOpensOverAndClosesBackDown) {
  // With holdReports the popup does not report the end of its animations. The test reports for it,
  // and so can look at the manager while an action is still waiting.
  WriteScreen("Below", "Test::Popup", R"({"holdReports": true})");
  WriteScreen("Gameplay", "Test::Popup");
  Start({"Below"});
  // Below was taken over at start and not opened through the queue, so the shield is raised by
  // hand. The 40 frames, about two thirds of a second, let that fade finish.
  PopupShield().Show(0.8f, nullptr);
  Frames(40);
  Engine::Ref<Kestrane::Popup> below = SceneManager::VisiblePopups().at(0);

  SceneManager::OpenPopup(SceneID::Gameplay, std::string("data"));
  Frames(2);
  EXPECT_EQ(Journal(), std::vector<std::string>{"out Below"});
  EXPECT_TRUE(SceneManager::IsBusy());  // waits for the animation
  // This report is what releases the waiting open: the new popup is loaded and shown only after
  // the one beneath has animated out.
  SceneManager::OnSceneAnimatedOut(below.get());
  Frames(3);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"out Below", "init Gameplay data", "in Gameplay"}));
  // The popup list is the stack from bottom to top and keeps covered popups, so Below is still
  // listed although its object is inactive.
  EXPECT_EQ(Names(SceneManager::VisiblePopups()), (std::vector<std::string>{"Below", "Gameplay"}));
  EXPECT_FALSE(below->gameObject().activeSelf());
  EXPECT_TRUE(PopupShield().gameObject().activeSelf());
  EXPECT_FALSE(SceneManager::IsBusy());

  Journal().clear();
  // Gameplay reports its own animation end, so closing it runs straight on to bringing Below back
  // in, and the action then waits for Below.
  SceneManager::ClosePopup();
  Frames(2);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"out Gameplay", "in Below"}));
  EXPECT_TRUE(SceneManager::IsBusy());  // until the popup below reports
  SceneManager::OnSceneAnimatedIn(below.get());
  // The action ends inside the report call itself; no frame passes between the report and this
  // check.
  EXPECT_FALSE(SceneManager::IsBusy());
  EXPECT_TRUE(below->gameObject().activeSelf());
  EXPECT_EQ(Names(SceneManager::VisiblePopups()), std::vector<std::string>{"Below"});

  Journal().clear();
  // Nothing lies under the last popup, so this close must also lower the shield. The 40 frames
  // that follow leave time for its fade.
  SceneManager::ClosePopup();
  Frames(2);
  SceneManager::OnSceneAnimatedOut(below.get());
  Frames(40);
  EXPECT_TRUE(SceneManager::VisiblePopups().empty());
  EXPECT_FALSE(SceneManager::IsBusy());
  EXPECT_FALSE(PopupShield().gameObject().activeSelf());
}

// A popup hidden lower in the stack and opened again comes to the top and is
// listed once; closing it shows the one that was over it.
TEST_F(SceneManagerTest, ReopeningAPopupFromLowerInTheStackMovesItToTheTop) {
  WriteScreen("Gameplay", "Test::Popup");
  WriteScreen("Top", "Test::Popup");
  // The order given here becomes the stack order, with the last name on top.
  Start({"Gameplay", "Top"});
  ASSERT_EQ(Names(SceneManager::VisiblePopups()), (std::vector<std::string>{"Gameplay", "Top"}));
  Engine::Ref<Kestrane::Popup> hidden = SceneManager::VisiblePopups()[0];
  Engine::Ref<Kestrane::Popup> top = SceneManager::VisiblePopups()[1];
  hidden->gameObject().SetActive(false);  // as the stack keeps a popup under another

  SceneManager::OpenPopup(SceneID::Gameplay, std::string("again"));
  Frames(3);
  EXPECT_EQ(Names(SceneManager::VisiblePopups()), (std::vector<std::string>{"Top", "Gameplay"}));
  // This reference was taken before the request, so an active object here shows that the loaded
  // popup was reused and not loaded a second time.
  EXPECT_TRUE(hidden->gameObject().activeSelf());
  EXPECT_FALSE(top->gameObject().activeSelf());
  EXPECT_FALSE(SceneManager::IsBusy());

  // Top was covered by the reopened popup, so the close has to bring it back even though it stood
  // above Gameplay at the start.
  SceneManager::ClosePopup();
  Frames(3);
  EXPECT_EQ(Names(SceneManager::VisiblePopups()), std::vector<std::string>{"Top"});
  EXPECT_TRUE(top->gameObject().activeSelf());
}

// The shield's one place: right after the scenes node and right before the
// popups node, whatever number of screens the manager took over at creation.
TEST_F(SceneManagerTest, ThePopupShieldSitsBetweenTheScenesAndThePopupsNodes) {
  const std::vector<std::vector<std::string>> starts = {
      {}, {"A"}, {"A", "B"}, {"A", "B", "C"}, {"A", "B", "C", "D"}};
  for (const char* name : {"A", "B", "C", "D"}) WriteScreen(name, "Test::Screen");
  for (const auto& first : starts) {
    SCOPED_TRACE(testing::Message() << first.size() << " screens taken over");
    Start(first);
    Engine::Transform& manager = Engine::Object::Find("Manager")->transform();
    // The scenes node's index is read, not assumed, so other children of the manager may come
    // before it. With scenes at index n, the shield must be at n + 1 and popups at n + 2.
    const int scenes = manager.Find("scenes")->GetSiblingIndex();
    EXPECT_EQ(PopupShield().transform().GetSiblingIndex(), scenes + 1);
    EXPECT_EQ(manager.Find("popups")->GetSiblingIndex(), scenes + 2);
    // The world is torn down before the next round, so each start count is judged on a newly
    // created manager.
    world.reset();
  }
}

TEST_F(SceneManagerTest, ClosePopupsAnimatesOnlyTheTopOne) {
  for (const char* name : {"P1", "P2", "P3"}) WriteScreen(name, "Test::Popup");
  Start({"P1", "P2", "P3"});
  std::vector<Engine::Ref<Kestrane::Popup>> popups;
  // The references are copied out first because the close empties the visible list, while the
  // final loop still has to ask about each popup.
  for (auto* p : SceneManager::VisiblePopups()) popups.emplace_back(p);
  ASSERT_EQ(popups.size(), 3u);
  // No frames are run after this, so the close meets a shield whose fade-in has only begun and
  // must still bring it down.
  PopupShield().Show(0.8f, nullptr);
  SceneManager::ClosePopups();
  Frames(2);
  // P1 and P2 leave without an animation of their own; one "out" line, from the top popup, covers
  // the whole close.
  EXPECT_EQ(Journal(), std::vector<std::string>{"out P3"});
  EXPECT_TRUE(SceneManager::VisiblePopups().empty());
  EXPECT_FALSE(SceneManager::IsBusy());
  Frames(40);
  EXPECT_FALSE(PopupShield().gameObject().activeSelf());
  for (auto& popup : popups) EXPECT_FALSE(popup);  // all three consumed
}

TEST_F(SceneManagerTest, ReloadScenesClosesAllAndQueuesOneOpenEach) {
  WriteScreen("Gameplay", "Test::Screen");
  WriteScreen("Other", "Test::Screen");
  Start({"Gameplay", "Other"});
  SceneManager::ReloadScenes();
  SceneManager::CloseScene();  // queued before the reopenings: it runs first
  // One frame runs the reload alone. It empties the visible list and appends its reopenings behind
  // the CloseScene that was already waiting, which gives three queued actions.
  Frames(1);
  EXPECT_TRUE(SceneManager::VisibleScenes().empty());
  const auto queued = SceneManager::QueuedActions();
  ASSERT_EQ(queued.size(), 3u);
  EXPECT_EQ(SceneManager::TypeOf(*queued[0]), ActionType::CloseScene);
  std::vector<SceneID> reopened;
  for (int i : {1, 2}) {
    // get_if yields null when the queued action is of another kind, so the assertion below guards
    // the reads that follow.
    const auto* open = std::get_if<SceneManager::SceneOpenAction>(queued[i]);
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->Type(), ActionType::OpenScene);
    EXPECT_EQ(open->OpenType(), SceneOpenType::Additive);
    EXPECT_FALSE(open->Data().has_value());
    reopened.push_back(open->SceneId());
  }
  // The reopenings follow the order of the visible list. Other has no SceneID of its own, so its
  // entry carries END, the result for an unknown name.
  EXPECT_EQ(reopened, (std::vector<SceneID>{SceneID::Gameplay, SceneID::END}));
}

TEST_F(SceneManagerTest, ReloadSceneReplacesTheRootAtItsListPosition) {
  WriteScreen("Left", "Test::Screen");
  WriteScreen("Gameplay", "Test::Screen");
  WriteScreen("Right", "Test::Screen");
  // The reloaded scene stands in the middle on purpose. If the new root were simply appended, the
  // list would read Left, Right, Gameplay.
  Start({"Left", "Gameplay", "Right"});
  Engine::Ref<Engine::Object> old = &SceneManager::VisibleScenes()[1]->gameObject();
  SceneManager::ReloadScene(SceneID::Gameplay, std::string("again"));
  Frames(4);
  // The old root is really replaced: its object is gone, and the root now listed under the same
  // name is another one, initialised with the new data.
  EXPECT_FALSE(old);
  EXPECT_EQ(Names(SceneManager::VisibleScenes()), (std::vector<std::string>{"Left", "Gameplay", "Right"}));
  EXPECT_NE(&SceneManager::VisibleScenes()[1]->gameObject(), nullptr);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"init Gameplay again", "in Gameplay"}));
  EXPECT_FALSE(SceneManager::IsBusy());
}

TEST_F(SceneManagerTest, ClosingNothingEndsAtOnceAndTheNextActionStartsNextFrame) {
  WriteScreen("Gameplay", "Test::Screen");
  Start();
  SceneManager::CloseScene();
  SceneManager::OpenScene(SceneID::Gameplay, {}, SceneOpenType::Additive);
  // The first frame goes to the close, which finds nothing to do and ends at once. The open stays
  // queued, so there is no current action and one entry is left.
  Frames(1);
  EXPECT_EQ(SceneManager::CurrentAction(), nullptr);
  EXPECT_EQ(SceneManager::QueuedActions().size(), 1u);
  // The open becomes the current action in this frame but is not finished, since the engine still
  // has to load the scene. Two more frames complete it.
  Frames(1);
  ASSERT_NE(SceneManager::CurrentAction(), nullptr);
  EXPECT_EQ(SceneManager::TypeOf(*SceneManager::CurrentAction()), ActionType::OpenScene);
  Frames(2);
  EXPECT_EQ(Names(SceneManager::VisibleScenes()), std::vector<std::string>{"Gameplay"});
}

TEST_F(SceneManagerTest, BackKeyReachesOnlyTheTopPopup) {
  WriteScreen("Screen", "Test::Screen");
  WriteScreen("Dialog", "Test::Popup");
  Start({"Screen", "Dialog"});
  std::string error;
  // The timeline holds a single Escape tap at time zero. A parse failure gives an empty result,
  // and the text in error is then printed by the assertion.
  auto timeline = Engine::InputTimeline::Parse(R"({"events": [{"at": 0.0, "tap": "Escape"}]})", &error);
  ASSERT_TRUE(timeline) << error;
  // The source is in place before the frames run, so the tap arrives through the same input path
  // the manager reads.
  world->Provide<Engine::InputSource>(std::make_unique<Engine::TimelineInputSource>(*timeline));
  Frames(3);
  // Screen is visible too, but no "back Screen" line appears: the popup on top takes the key.
  EXPECT_EQ(Journal(), std::vector<std::string>{"back Dialog"});
}

// Requests that cannot be carried out end with an error line, and the queue goes on.
TEST_F(SceneManagerTest, UnusableRequestsNeverHoldTheQueue) {
  WriteScreen("Gameplay", "Test::Screen");
  Start();
  // The request is stored as a callable so that it runs inside the loop, after the manager has
  // started; the text names the row in a failure message.
  struct Case {
    const char* what;
    std::function<void()> request;
  };
  const std::vector<Case> cases = {
      {"open of the boot scene's id", [] { SceneManager::OpenScene(SceneID::GameManager, {}, SceneOpenType::Additive); }},
      {"open of END", [] { SceneManager::OpenScene(SceneID::END, {}, SceneOpenType::Single); }},
      {"preload of END", [] { SceneManager::PreloadScene(SceneID::END); }},
      {"popup of END", [] { SceneManager::OpenPopup(SceneID::END, {}); }},
      {"reload of a scene not loaded", [] { SceneManager::ReloadScene(SceneID::Gameplay, {}); }},
      {"close of a scene not loaded", [] { SceneManager::CloseScene(SceneID::Gameplay); }},
  };
  // The rows share one world, so a request that stayed stuck in the queue would show up in the
  // rows after it as well.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.request();
    Frames(2);
    EXPECT_FALSE(SceneManager::IsBusy());
    EXPECT_FALSE(PopupShield().gameObject().activeSelf());
  }
  // After six unusable requests an ordinary open must still go through, which shows that the queue
  // kept moving.
  SceneManager::OpenScene(SceneID::Gameplay, {}, SceneOpenType::Additive);
  Frames(4);
  EXPECT_EQ(Names(SceneManager::VisibleScenes()), std::vector<std::string>{"Gameplay"});
}

TEST_F(SceneManagerTest, MissingOrRootlessEngineScenesEndTheirAction) {
  Start();  // no Gameplay scene file at all
  // The capture begins after the start, so the counts concern the requests made below.
  Engine::LogCapture log;
  SceneManager::OpenScene(SceneID::Gameplay, {}, SceneOpenType::Additive);
  Frames(4);
  EXPECT_FALSE(SceneManager::IsBusy());
  EXPECT_GE(log.Count(Engine::LogLevel::Error), 1u);

  // The scene file now exists, but its one object has no components. The engine can load it, yet
  // the manager finds no root to show.
  Write("scenes/Gameplay.json", R"({"objects": [{"name": "Plain"}]})");
  // Asking for a popup brings the shield into play too, so this failure has to undo more than the
  // queue entry.
  SceneManager::OpenPopup(SceneID::Gameplay, {});
  Frames(4);
  EXPECT_FALSE(SceneManager::IsBusy());
  EXPECT_TRUE(log.Contains("SceneManager: scene 'Gameplay' has no scene root; nothing is shown"));
  Frames(40);
  EXPECT_FALSE(PopupShield().gameObject().activeSelf());  // the shield went back down
}

TEST_F(SceneManagerTest, AnUnrequestedLoadWaitsInThePoolForTheNextOpen) {
  WriteScreen("Gameplay", "Test::Screen");
  Start();
  // This load goes directly to the engine and past the manager's queue. The manager still adopts
  // the root, but parks it inactive because nobody asked to show it.
  Engine::SceneManager::LoadScene("Gameplay", Engine::LoadSceneMode::Additive);
  Frames(2);
  Kestrane::SceneBase* root = SceneManager::GetLoadedScene(SceneID::Gameplay);
  ASSERT_NE(root, nullptr);
  EXPECT_FALSE(root->gameObject().activeSelf());
  EXPECT_EQ(root->transform().parent(), SceneManager::PoolNode());
  EXPECT_TRUE(SceneManager::VisibleScenes().empty());

  SceneManager::OpenScene(SceneID::Gameplay, {}, SceneOpenType::Additive);
  Frames(1);  // from the pool, without the engine
  // One frame is enough here, where an open that has to load its scene is given four in the other
  // tests.
  EXPECT_EQ(Names(SceneManager::VisibleScenes()), std::vector<std::string>{"Gameplay"});
  EXPECT_TRUE(root->gameObject().activeSelf());
}

TEST_F(SceneManagerTest, PreloadThenOpenUsesThePooledRoot) {
  WriteScreen("Gameplay", "Test::Screen");
  Start();
  // A preload ends once the root is parked in the pool. Initialising and animating are left to the
  // open that follows.
  SceneManager::PreloadScene(SceneID::Gameplay);
  Frames(3);
  EXPECT_TRUE(Journal().empty());  // not initialised or animated
  EXPECT_FALSE(SceneManager::IsBusy());
  Kestrane::SceneBase* root = SceneManager::GetLoadedScene(SceneID::Gameplay);
  ASSERT_NE(root, nullptr);
  EXPECT_FALSE(root->gameObject().activeSelf());
  SceneManager::OpenScene(SceneID::Gameplay, std::string("go"), SceneOpenType::Additive);
  Frames(1);
  // The pooled root gets its data now, at the open, and both lines appear within a single frame.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"init Gameplay go", "in Gameplay"}));
}

TEST_F(SceneManagerTest, SplashHidesOnceOverAFifthOfASecond) {
  Start();
  Engine::Object* splash = Engine::Object::Find("Manager/Splash");
  auto* image = Engine::Object::Find("Manager/Splash/Image")->GetComponent<Engine::Image>();
  SceneManager::HideSplash();
  // Six frames are half of the fifth of a second, so the image must be partly transparent and the
  // splash still active.
  Frames(6);  // 0.1 s
  EXPECT_GT(image->color().a, 0.0f);
  EXPECT_LT(image->color().a, 1.0f);
  EXPECT_TRUE(splash->activeSelf());
  // Together with the first six this makes 14 frames, about 0.23 s, just past the end of the fade.
  Frames(8);
  EXPECT_FALSE(splash->activeSelf());
  EXPECT_EQ(image->color().a, 0.0f);
  SceneManager::HideSplash();  // the splash is gone: nothing happens
  // Twenty frames last longer than a whole fade, so a second fade that wrongly started would have
  // had time to show.
  Frames(20);
  EXPECT_FALSE(splash->activeSelf());
}

}  // namespace
}  // namespace FrameworkUiTest
