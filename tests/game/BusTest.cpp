// The bus on a straight route, meeting boxes, checkpoints, stops, cars and the
// steps through its trigger volume, as the physics reports them; the stops'
// passengers and the doors.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "game/BusController.h"
#include "game/BusStop.h"
#include "game/Character.h"
#include "game/EnemyMoveBus.h"
#include "game/GameManager.h"
#include "game/InGameUI.h"
#include "game/Passenger.h"
#include "game/ScaleBus.h"
#include "game/Stock.h"
#include "game/Vehicle.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/motion/NavMeshAgent.h"
#include "platform/motion/SplineFollower.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "tests/game/GameWorld.h"

namespace {

using Engine::Object;
using Engine::Vector3;

// A bus riding +Z from the origin at 6 units/s with a driver, two seated
// passengers and door animation; the in-game interface (unless the loaded
// scene brings one) and the drive control. Level pieces are added per test.
struct Coach {
  // Held by reference, so the world has to outlive the coach; the tests declare it first for that
  // reason.
  GameWorld& game;
  Object* parent = nullptr;
  Object* body = nullptr;
  BusController* bus = nullptr;
  GameManager* drive = nullptr;
  Engine::Animator* doors = nullptr;
  Object* driver = nullptr;
  std::vector<Object*> seated;

  // Builds the whole rig without running a frame, so a test can add its level pieces and set flags
  // first, then call Step to start everything together.
  explicit Coach(GameWorld& world) : game(world) {
    parent = game.Make("Vehicle Parent");
    game.Follow(*parent, {0, 0, 0}, 300, 6, false);
    body = game.Make("BusController", {0, 0, 0}, parent);
    body->setTag("Player");
    game.Body(*body, true);
    game.Box(*body, {2, 2.5f, 6}, true, {0, 1.25f, 0});
    body->AddComponent<Engine::Animator>();
    doors = game.Make("Doors", {0, 0, 0}, body)->AddComponent<Engine::Animator>();
    doors->boolParameters = {"OpenDoor", "CloseDoor", "UpDoor"};
    doors->gameObject().AddComponent<ScaleBus>();
    Object* bed = game.Make("Box Placement", {0, 2.6f, -1}, body);
    Object* stack = game.Make("Stock Placement", {0, 2.6f, -1}, body);
    // World angles of the stack's children include this half turn: an item seen at a yaw of 90 in
    // the world has -90 (or 270) relative to the stack while the bus faces +Z.
    stack->transform().setLocalEulerAngles({0, 180, 0});
    driver = game.Make("Driver", {0, 1, 2}, body);
    driver->AddComponent<Engine::Animator>();
    for (int i = 0; i < 2; ++i) {
      Object* p = game.Make("Seated " + std::to_string(i), {0.5f, 1, -1.0f * static_cast<float>(i)}, body);
      game.Body(*p, true);
      game.Box(*p, {0.3f, 0.3f, 0.3f}, true);
      p->AddComponent<Character>();
      p->AddComponent<Engine::Animator>();
      seated.push_back(p);
    }
    bus = body->AddComponent<BusController>();
    bus->boxPlacement = &bed->transform();
    bus->stockPlacement = &stack->transform();
    bus->characterBus = driver;
    // The same two figures go into both lists, so the crash test can follow the bus's effect on
    // their animators through `seated`.
    for (auto* p : seated) {
      bus->listCharacter.push_back(p);
      bus->listAnimatorCharacter.push_back(p);
    }
    Object* money = game.Template("Money");
    game.Box(*money, {0.5f, 0.1f, 0.3f}, true);
    game.Body(*money, true);
    money->AddComponent<Stock>();
    bus->moneyPoint = {money};

    if (!InGameUI::instance) {
      Object* uiObject = game.Make("UI");
      auto* ui = uiObject->AddComponent<InGameUI>();
      ui->levelCompletePanel = game.Make("Success Panel", {0, 0, 0}, uiObject);
      ui->levelFailedPanel = game.Make("Failure Panel", {0, 0, 0}, uiObject);
      // Both panels start hidden, so activeSelf turning true later can only mean that the level's
      // end showed them.
      ui->levelCompletePanel->SetActive(false);
      ui->levelFailedPanel->SetActive(false);
      Object* burst = game.Template("Money Burst");
      burst->AddComponent<Engine::ParticleSystem>();
      ui->moneyParticle = burst;
    }
    drive = game.Make("GameManager")->AddComponent<GameManager>();
    drive->vehicleParent = &parent->transform();
  }

  // The trigger's centre is raised by half its height, so the box stands on y = 0. Contact comes
  // before the bus's own position reaches `z`: the bus box reaches 3 units ahead, so a marker at
  // 12 that is 1 deep has its near face at 11.5 and is met when the bus is at 8.5. Distances in
  // the tests below follow from this sum.
  Object* Marker(std::string name, std::string tag, float z, Vector3 size = {4, 3, 1}) {
    Object* m = game.Make(std::move(name), {0, 0, z});
    m->setTag(std::move(tag));
    game.Box(*m, size, true, {0, size.y / 2, 0});
    return m;
  }
  Object* Parcel(std::string name, float z) {
    Object* p = Marker(std::move(name), "Box", z, {1, 1, 1});
    game.Body(*p, true);
    return p;
  }
  // The order of the children matters: the checkpoint test reads child 0 (starts off) and child 1
  // (starts on) by index and expects the two to have swapped once the bus has passed.
  Object* Gate(std::string name, float z) {
    Object* g = Marker(std::move(name), "CheckPoint", z, {4, 4, 1});
    game.Make("Lit", {0, 3, 0}, g)->SetActive(false);
    game.Make("Idle", {0, 3, 0}, g);
    game.Make("Banner", {0, 0, 0}, g);
    return g;
  }
  // Reads the route position from the parent that follows the spline. After a crash the body moves
  // by physics on its own, so the crash test measures the body's transform instead.
  float z() const { return parent->transform().position().z; }
  // Holds until the bus is past `z`, then lets go.
  void DriveTo(float target) {
    game.Press(0);
    // Bounded to 7200 frames, two minutes at 60 a second, so a bus that never arrives ends the
    // loop and leaves the failure to the test's own checks. If the bus is already past the target,
    // no frame runs while the button is held.
    for (int i = 0; i < 60 * 120 && z() < target; ++i) game.Step();
    game.Release(0);
    // Two more frames run after letting go, so the caller reads the state that follows the
    // release. The bus can therefore stand slightly beyond the target.
    game.Step(2);
  }
};

TEST(Bus, BoxesRideAlongUntilACheckpointTurnsThemIntoMoney) {
  GameWorld game;
  Coach coach(game);
  // The parcels lie at 6, 8 and 10, with near faces half a unit closer, so the bus meets them at
  // 2.5, 4.5 and 6.5. The gate at 16 is met at 12.5, so the drive to 12 collects all three and
  // stops just short of it; moving either number needs this margin checked again.
  for (int i = 0; i < 3; ++i) coach.Parcel("Parcel " + std::to_string(i), 6.0f + 2.0f * static_cast<float>(i));
  coach.Gate("First Gate", 16);
  coach.Parcel("Late Parcel", 22);
  Object* second = coach.Gate("Second Gate", 28);
  game.Step();
  coach.DriveTo(12);
  Engine::Transform& bed = *coach.bus->boxPlacement;
  ASSERT_EQ(bed.childCount(), 3);
  ASSERT_EQ(coach.bus->boxList.size(), 3u);
  std::vector<Vector3> carried;
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(coach.bus->boxList[i].get(), &bed.GetChild(i)->gameObject()) << "in collection order";
    EXPECT_EQ(bed.GetChild(i)->gameObject().tag(), "Obstacle");
    carried.push_back(bed.GetChild(i)->position());
  }
  // The parcels lay 2 units apart on the road, but each was met at the same distance ahead of the
  // bus, so once carried they share one z.
  EXPECT_NEAR(carried[0].z - carried[1].z, 0, 1e-4f) << "boxes keep their place relative to the bus";

  // The checkpoint's frame: each box is replaced by money exactly where it sat.
  game.Press(0);
  ASSERT_TRUE(game.StepUntilLogged("Checkpoint entered", 5));
  Engine::Transform& stack = *coach.bus->stockPlacement;
  ASSERT_EQ(stack.childCount(), 3);
  for (int i = 0; i < 3; ++i) {
    // This works only in the checkpoint's own frame: the replaced boxes are still children of the
    // bed, in the same order as the new money, so index i names a box and its replacement.
    const Vector3 expected = bed.GetChild(i)->position();
    const Vector3 p = stack.GetChild(i)->position();
    EXPECT_NEAR(p.x, expected.x, 1e-4f);
    EXPECT_NEAR(p.y, expected.y, 1e-4f) << "no height added per item";
    EXPECT_NEAR(p.z, expected.z, 1e-4f);
    EXPECT_NEAR(stack.GetChild(i)->eulerAngles().y, 90.0f, 1e-3f);
  }
  EXPECT_TRUE(coach.bus->boxList.empty());
  EXPECT_NEAR(coach.bus->k, 1.5f, 1e-5f);
  game.Release(0);
  game.StepSeconds(0.6);
  EXPECT_EQ(bed.childCount(), 0) << "the converted boxes are gone half a second on";

  coach.DriveTo(30);
  EXPECT_EQ(game.count("Checkpoint entered"), 2);
  // The first three items stay on the stack and the late parcel adds one, 3 + 1 = 4; boxes already
  // converted are not converted again.
  EXPECT_EQ(stack.childCount(), 4) << "a box collected after a checkpoint is converted at the next";
  EXPECT_TRUE(second->transform().GetChild(0)->gameObject().activeSelf());
  EXPECT_FALSE(second->transform().GetChild(1)->gameObject().activeSelf());
}

// With no vehicle in the level, the money burst of a cash-in goes up over the bus's luggage.
TEST(Bus, CashInBurstRisesOverTheLuggage) {
  GameWorld game;
  Coach coach(game);
  coach.Parcel("Parcel", 5);
  coach.Gate("Gate", 12);
  game.Step();
  game.Press(0);
  ASSERT_TRUE(game.StepUntilLogged("Checkpoint entered", 5));
  game.Release(0);
  // Just past the tenth of a second after which the burst appears, so the bus has had little time
  // to move away from it.
  game.StepSeconds(0.15);
  const auto bursts = Engine::FindObjectsOfType<Engine::ParticleSystem>();
  // The burst template carries a ParticleSystem as well, so a count of one also requires that
  // templates are not found by the search.
  ASSERT_EQ(bursts.size(), 1u);
  const Vector3 at = bursts[0]->transform().position();
  const Vector3 luggage = coach.bus->boxPlacement->position();
  EXPECT_NEAR(at.y, luggage.y + 1, 1e-4f);
  // The burst stays where it appeared while the luggage moves on with the bus: at 6 units/s the
  // remaining 0.05 s is at most 0.3 units, within the tolerance. Height is compared tightly
  // because the bus rides level.
  EXPECT_NEAR(at.z, luggage.z, 0.5f) << "where the bus stood a tenth of a second on";
}

TEST(Bus, PickUpZoneCountsTheDoorsThroughOneAndTwo) {
  GameWorld game;
  Coach coach(game);
  coach.Marker("Stop Marker", "PointStop", 6);
  // The zone spans 18 to 22, so with 3 units of bus on either side of its centre the overlap lasts
  // from 15 to 25. The stop marker at 6 is met at 2.5 and left at 9.5. The drives to 10, 19 and 30
  // therefore read the state past the marker, inside the zone and beyond it.
  coach.Marker("Pick-up Zone", "PickUpPoint", 20, {4, 3, 4});
  game.Step();
  EXPECT_EQ(coach.bus->b, 0);
  coach.DriveTo(10);
  EXPECT_EQ(coach.bus->b, 0) << "a stop marker changes nothing";
  EXPECT_FALSE(coach.bus->isPickUp);
  coach.DriveTo(19);
  EXPECT_EQ(coach.bus->b, 1);
  EXPECT_TRUE(coach.bus->isPickUp);
  coach.DriveTo(30);
  EXPECT_EQ(coach.bus->b, 2);
  EXPECT_FALSE(coach.bus->isPickUp);
}

// The doors read the registered bus and drive control each frame.
TEST(Bus, DoorRuleClosingWinsOverOpening) {
  struct Case {
    bool pickUp, stopped;
    int b;
    bool open, close;
  };
  // Opening needs both flags and b at 1: the second and third rows each drop one flag and the
  // doors get neither order. The fourth row keeps both flags but has b at 2, and closing wins; the
  // fifth shows that closing needs neither flag.
  const Case cases[] = {
      {true, true, 1, true, false},   {true, false, 1, false, false}, {false, true, 1, false, false},
      {true, true, 2, false, true},   {false, false, 2, false, true},
  };
  for (const Case& c : cases) {
    GameWorld game;
    Coach coach(game);
    game.Step();
    coach.drive->setEnabled(false);  // the flags stay as the case sets them
    // Starts true so that a change can be seen: the rows with b at 2 must clear it, the others
    // must leave it alone.
    coach.doors->SetBool("UpDoor", true);
    coach.bus->isPickUp = c.pickUp;
    coach.drive->checkStopPoint = c.stopped;
    coach.bus->b = c.b;
    game.Step();
    SCOPED_TRACE(testing::Message() << "isPickUp " << c.pickUp << " checkStopPoint " << c.stopped << " b " << c.b);
    EXPECT_EQ(coach.doors->GetBool("OpenDoor"), c.open);
    EXPECT_EQ(coach.doors->GetBool("CloseDoor"), c.close);
    EXPECT_EQ(coach.doors->GetBool("UpDoor"), c.b != 2) << "only closing touches UpDoor";
  }
}

TEST(Bus, DoorsOpenAtAStopAndCloseAfterIt) {
  GameWorld game;
  Coach coach(game);
  // The zone spans 8 to 16, so the bus overlaps it from 5 to 19: the stops at 11 and 14 are both
  // inside, and 24 is well clear.
  coach.Marker("Pick-up Zone", "PickUpPoint", 12, {4, 3, 8});
  game.Step();
  coach.DriveTo(11);
  game.Step(3);
  EXPECT_TRUE(coach.doors->GetBool("OpenDoor"));
  coach.DriveTo(14);  // moving within the zone, then standing again
  EXPECT_TRUE(coach.doors->GetBool("OpenDoor"));
  coach.DriveTo(24);
  EXPECT_FALSE(coach.doors->GetBool("OpenDoor"));
  EXPECT_TRUE(coach.doors->GetBool("CloseDoor"));
  // No frame runs between this call and the check, so the check sees what PositionDoor itself did
  // to the flag and not the doors' per-frame rule.
  Engine::CallMethod(*coach.doors->gameObject().GetComponent<ScaleBus>(), "PositionDoor");
  EXPECT_FALSE(coach.doors->GetBool("CloseDoor"));
}

TEST(Bus, CrashFailsAfterOnePointSixSecondsAndTheRightButtonStillRestarts) {
  // A folder of this process's own: runs of the suite side by side must not rewrite
  // each other's scene files while they are being read.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("stackway-bus-list-" + std::to_string(::getpid()));
  // The scene files have to be on disk before the world is opened on this folder and scene 1 is
  // loaded from it.
  WriteSceneList(dir, 3);
  GameWorld game(dir);
  Engine::SceneManager::LoadScene(1);
  game.Step(2);
  // Built after the load, because loading a scene destroys the objects of the one before; the end
  // of this test relies on just that.
  Coach coach(game);
  // The bus meets this parcel at 1.5, the gate at 5.5, the second parcel at 9.5 and the car at 16.
  // It thus crashes with one item already turned into money and one box still carried, and both
  // kinds of load have to be let go.
  coach.Parcel("Parcel", 5);
  coach.Gate("Gate", 9);
  coach.Parcel("Carried Parcel", 13);
  Object* car = coach.Marker("Car", "Car", 20, {3, 1.5f, 2});
  game.Body(*car, true);
  game.Step();
  game.Press(0);
  ASSERT_TRUE(game.StepUntilLogged("car hit", 10));
  const double hit = game.timeOf("car hit");
  EXPECT_EQ(coach.driver->transform().parent(), nullptr) << "the driver is left behind";
  EXPECT_FALSE(coach.driver->GetComponent<Engine::Animator>()->enabled());
  EXPECT_FALSE(coach.drive->enabled());
  EXPECT_FALSE(coach.body->GetComponent<Engine::BoxCollider>()->isTrigger);
  EXPECT_FALSE(coach.body->GetComponent<Engine::Rigidbody>()->isKinematic);
  EXPECT_EQ(game.count("Level failed"), 1);
  EXPECT_EQ(game.count("car inner hit"), 1);

  Engine::Object* panel = InGameUI::instance->levelFailedPanel.get();
  // Stays at -1 until the panel appears. The 200 frames are about 3.3 s, roughly twice the
  // expected delay, and a panel that never shows leaves -1 and fails the timing check below.
  double shown = -1;
  for (int frame = 0; frame < 200 && shown < 0; ++frame) {
    game.Step();
    // Checked on each frame up to the panel, since the bus component stays enabled and could
    // switch an animator back on for a moment.
    for (auto* p : coach.seated) EXPECT_FALSE(p->GetComponent<Engine::Animator>()->enabled()) << "frame " << frame;
    if (panel->activeSelf()) shown = Engine::Time::time();
  }
  // One and a half frames of tolerance: the delay can only be seen to end on a frame boundary.
  EXPECT_NEAR(shown - hit, BusController::kFailDelay, 1.5 / 60);
  EXPECT_EQ(game.count("stock currency point"), 1);
  EXPECT_EQ(game.count("car inner hit"), 2) << "the carried parcel was let go too";
  EXPECT_TRUE(coach.bus->enabled()) << "the bus keeps its per-frame rule";

  // A Ref turns false when its object is destroyed, which the raw pointers in `coach` cannot show.
  // After the reload those pointers must not be used.
  Engine::Ref<BusController> crashed = coach.bus;
  game.Press(1);
  game.Step();
  game.Release(1);
  game.Step(2);
  EXPECT_FALSE(crashed) << "the secondary button reloaded the level";
  EXPECT_EQ(Engine::SceneManager::GetActiveScene().buildIndex(), 1);
}

TEST(Bus, StepsUnloadTheStackAndFinishTheLevel) {
  GameWorld game;
  Coach coach(game);
  // Luggage on the rack, as the levels load it (a box picked up on the road rides at the bumper).
  Object* luggage = game.Make("Luggage", {0, 0, 0}, &coach.bus->boxPlacement->gameObject());
  game.Body(*luggage, true);
  // This luggage was never met on the road, so it has to be entered in the list by hand as well as
  // parented to the bed for the gate to convert it.
  coach.bus->boxList.push_back(luggage);
  coach.Gate("Gate", 12);
  coach.Marker("Steps", "Step", 24);
  game.Step();
  game.Press(0);
  ASSERT_TRUE(game.StepUntilLogged("end point", 8));
  EXPECT_EQ(coach.bus->stockPlacement->parent(), nullptr) << "the stack stays at the steps";
  EXPECT_EQ(coach.bus->stockPlacement->childCount(), 0);
  EXPECT_FALSE(coach.bus->isStep);
  EXPECT_EQ(game.count("Step hit"), 1) << "the last item is let go by the bus itself";
  // An upper bound for the success panel to appear, not a check of its exact delay.
  game.StepSeconds(3.5);
  EXPECT_TRUE(InGameUI::instance->levelCompletePanel->activeSelf());
}

// A stop with one waiting passenger beside the route; the bus drives to `busZ` and lets go (or not).
struct StopCase {
  const char* what;
  float busZ;
  bool release;
  bool walks;
};

TEST(BusStop, SendsItsPassengersOnlyWhileTheBusStandsInside) {
  // The stop spans 10 to 20, so the bus overlaps it between 7 and 23. At 15 it stands inside; at
  // 30 it has passed through without letting go; at 6 its front is at 9, one unit short.
  const StopCase cases[] = {
      {"standing inside", 15, true, true},
      {"driving through", 30, false, false},
      {"standing outside", 6, true, false},
  };
  for (const StopCase& c : cases) {
    SCOPED_TRACE(c.what);
    GameWorld game;
    Coach coach(game);
    Object* stopObject = coach.Marker("Stop", "PointStop", 15, {6, 3, 10});
    auto* stop = stopObject->AddComponent<BusStop>();
    Object* seat = game.Make("Seat", {1.5f, 0, 15});
    Object* walker = game.Make("Waiting", {5, 0, 15});
    game.Body(*walker, true);
    // Made solid on purpose: the trigger check after the first frame then proves that the game's
    // components changed it.
    game.Box(*walker, {0.5f, 1.8f, 0.5f}, false, {0, 0.9f, 0});
    walker->AddComponent<Engine::NavMeshAgent>();
    auto* move = walker->AddComponent<EnemyMoveBus>();
    move->_destination = &seat->transform();
    stop->listCharacterBus = {walker};
    game.Step();
    EXPECT_TRUE(walker->GetComponent<Engine::BoxCollider>()->isTrigger) << "waiting passengers are triggers";
    if (c.release) {
      coach.DriveTo(c.busZ);
    } else {
      // The button stays down through the check as well, so the bus never stands in the stop.
      game.Press(0);
      while (coach.z() < c.busZ) game.Step();
    }
    game.StepSeconds(1);
    // The passenger waits at x = 5 and its seat is at 1.5, so dropping below 4.5 means it has set
    // off. One comparison covers both outcomes.
    EXPECT_EQ(walker->transform().position().x < 4.5f, c.walks) << "x " << walker->transform().position().x;
  }
}

TEST(BusStop, ABoardedPassengerKeepsItsAgentOffAndRidesAlong) {
  GameWorld game;
  Coach coach(game);
  // A child of the bus body, so the passenger's destination moves with the bus instead of being a
  // fixed point as in the test above.
  Object* door = game.Make("Door", {1.2f, 0, 0}, coach.body);
  door->setTag("PosBus");
  game.Box(*door, {0.6f, 2, 1.5f}, true, {0, 1, 0});
  game.Body(*door, true);
  Object* stopObject = coach.Marker("Stop", "PointStop", 15, {8, 3, 10});
  auto* stop = stopObject->AddComponent<BusStop>();
  Object* walker = game.Make("Waiting", {5, 0, 15});
  game.Body(*walker, true);
  game.Box(*walker, {0.5f, 1.8f, 0.5f}, false, {0, 0.9f, 0});
  walker->AddComponent<Engine::NavMeshAgent>()->speed = 3;
  auto* move = walker->AddComponent<EnemyMoveBus>();
  move->_destination = &door->transform();
  stop->listCharacterBus = {walker};
  game.Step();
  coach.DriveTo(15);
  ASSERT_TRUE(stop->pointBus);
  // The walk from x = 5 to the door at 1.2 is about 3.8 units, some 1.3 s at speed 3, so five
  // seconds leave ample room.
  for (int i = 0; i < 60 * 5 && !move->isCollider; ++i) game.Step();
  ASSERT_TRUE(move->isCollider) << "the passenger reached the bus";
  game.Step();
  auto* agent = walker->GetComponent<Engine::NavMeshAgent>();
  EXPECT_FALSE(agent->enabled());
  EXPECT_FALSE(walker->GetComponent<Engine::BoxCollider>()->isTrigger);
  const auto frozen = walker->GetComponent<Engine::Rigidbody>()->constraints;
  EXPECT_TRUE(Engine::HasFlag(frozen, Engine::RigidbodyConstraints::FreezeRotationX));
  EXPECT_TRUE(Engine::HasFlag(frozen, Engine::RigidbodyConstraints::FreezeRotationZ));
  move->SetMove();  // the stop keeps issuing it while the bus stands
  // Half a second for a repeated order to switch the agent back on, if it wrongly could.
  game.Step(30);
  EXPECT_FALSE(agent->enabled());
  const float before = walker->transform().position().z;
  coach.DriveTo(25);
  // The bus covers about 10 units here, so a gain of more than 5 tells riding along from being
  // left at the stop.
  EXPECT_GT(walker->transform().position().z, before + 5) << "on board, the passenger goes with the bus";
}

TEST(BusStop, ACrashWithAPassengerOnBoardLeavesTheBusWhereItCrashed) {
  GameWorld game;
  // Its top face lies at y = 0. The crash makes the body non-kinematic, so without ground it would
  // fall and fail the height check below.
  Object* ground = game.Make("Ground", {0, -0.5f, 150});
  game.Box(*ground, {60, 1, 400}, false);
  Coach coach(game);
  Object* door = game.Make("Door", {0.9f, 0, 0}, coach.body);
  door->setTag("PosBus");
  game.Box(*door, {0.6f, 2, 1.5f}, true, {0, 1, 0});
  game.Body(*door, true);
  auto* stop = coach.Marker("Stop", "PointStop", 15, {8, 3, 10})->AddComponent<BusStop>();
  Object* walker = game.Make("Waiting", {5, 0, 15});
  game.Body(*walker, true);
  game.Box(*walker, {0.5f, 1.8f, 0.5f}, false, {0, 0.9f, 0});
  walker->AddComponent<Engine::NavMeshAgent>()->speed = 3;
  auto* move = walker->AddComponent<EnemyMoveBus>();
  move->_destination = &door->transform();
  stop->listCharacterBus = {walker};
  // Met at 41, far enough past the stop for the bus to be at speed again with the passenger on
  // board.
  Object* car = coach.Marker("Car", "Car", 45, {3, 1.5f, 2});
  game.Body(*car, true);
  game.Step();
  coach.DriveTo(15);
  for (int i = 0; i < 60 * 5 && !move->isCollider; ++i) game.Step();
  ASSERT_TRUE(move->isCollider) << "the passenger boarded";
  game.StepSeconds(0.5);

  // The passenger's offset along the route, taken while standing, is compared again at the crash;
  // only a passenger carried by the bus keeps it.
  const float boardedAt = walker->transform().position().z - coach.z();
  game.Press(0);
  ASSERT_TRUE(game.StepUntilLogged("car hit", 10));
  EXPECT_NEAR(walker->transform().position().z - coach.z(), boardedAt, 0.3f) << "it rode with the bus";
  // It slides on a little from its speed at the crash and comes to rest there.
  const Vector3 crash = coach.body->transform().position();
  game.Release(0);
  Vector3 now = crash, second = crash;
  for (int frame = 0; frame < 4 * 60; ++frame) {
    game.Step();
    now = coach.body->transform().position();
    // Horizontal distance only, with height checked on its own line. Testing each frame also
    // catches a bus that is thrown far and comes back.
    ASSERT_LT(glm::length(Vector3(now.x - crash.x, 0, now.z - crash.z)), 6.0f) << "frame " << frame;
    ASSERT_GT(now.y, crash.y - 0.5f) << "frame " << frame;
    // Taken one second before the loop ends, so comparing it with the last position tells a bus at
    // rest from one still creeping.
    if (frame == 3 * 60) second = now;
  }
  EXPECT_LT(glm::length(now - second), 0.05f) << "at rest";
}

TEST(Passenger, AnimatesOnlyWhileTheVehicleCarriesALoad) {
  GameWorld game;
  Object* vehicleObject = game.Make("Vehicle");
  auto* vehicle = vehicleObject->AddComponent<Vehicle>();
  Object* figure = game.Make("Rider");
  auto* anim = figure->AddComponent<Engine::Animator>();
  // The rider is given its animator but not the vehicle, so isBox on the vehicle has to reach it
  // without any link set here, within one frame each way.
  figure->AddComponent<Passenger>()->animator = anim;
  game.Step();
  EXPECT_FALSE(anim->enabled());
  vehicle->isBox = true;
  game.Step();
  EXPECT_TRUE(anim->enabled());
  vehicle->isBox = false;
  game.Step();
  EXPECT_FALSE(anim->enabled());
}

}  // namespace
