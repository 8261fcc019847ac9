// The vehicle on a straight route, meeting boxes, checkpoints, cars and the
// steps through its trigger volume, as the physics reports them.

#include <gtest/gtest.h>

#include "game/CamFollower.h"
#include "game/Character.h"
#include "game/GameManager.h"
#include "game/InGameUI.h"
#include "game/MotoOfPlayer.h"
#include "game/Step.h"
#include "game/Stock.h"
#include "game/Vehicle.h"
#include "platform/anim/Animator.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/motion/SplineFollower.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "tests/game/GameWorld.h"

namespace {

using Engine::Object;
using Engine::Vector3;

// A cargo bike riding +Z from the origin at 6 units/s: parcels on its bed, three
// hidden riders, a driver, a motorbike body and a follow camera; the in-game
// interface with its panels. Level pieces are added by each test.
struct Ride {
  // Ride deletes none of the objects it makes through this world, so the pointers below are
  // borrowed and must not be used once the Ride is gone.
  GameWorld game;
  Object* parent = nullptr;
  Object* vehicleObject = nullptr;
  Vehicle* vehicle = nullptr;
  GameManager* drive = nullptr;
  InGameUI* ui = nullptr;
  Engine::SplineFollower* follower = nullptr;
  std::vector<Object*> riders, parcels;
  Object* driver = nullptr;
  Object* camera = nullptr;

  // Zero parcels is allowed and leaves the bed empty, which the empty checkpoint test relies on.
  // The fields are wired by hand after AddComponent, and each test then steps the world once
  // before it drives or measures.
  explicit Ride(int parcelCount = 2) {
    parent = game.Make("Vehicle Parent");
    follower = game.Follow(*parent, {0, 0, 0}, 300, 6, false);
    vehicleObject = game.Make("Vehicle", {0, 0, 0}, parent);
    vehicleObject->setTag("Player");
    game.Body(*vehicleObject, true);
    // The trigger is 3 long and centred on the vehicle, so its front runs 1.5 ahead of the
    // parent's z. The distances in the tests build on this: a marker 1 deep at z is met once the
    // parent reaches z - 0.5 - 1.5.
    game.Box(*vehicleObject, {1.6f, 2, 3}, true, {0, 1, 0});
    auto* anim = vehicleObject->AddComponent<Engine::Animator>();
    anim->boolParameters = {"Idle", "Driving"};
    anim->triggerParameters = {"TurnLeft", "TurnRight"};
    Object* bed = game.Make("Box Placement", {0, 1, -1}, vehicleObject);
    for (int i = 0; i < parcelCount; ++i) {
      // Parcel 0 is the top one. With two parcels the local heights are 0.15 and 0, which over the
      // bed at 1 gives 1.15 and 1.0 in the world.
      Object* p = game.Make("Parcel " + std::to_string(i), {0, 0.15f * static_cast<float>(parcelCount - 1 - i), 0}, bed);
      game.Body(*p, true);
      game.Box(*p, {0.5f, 0.14f, 0.4f}, false);
      parcels.push_back(p);
    }
    Object* stack = game.Make("Stock Placement", {0, 1, -1}, vehicleObject);
    // The half turn gives the stack a heading of its own, so money that merely took over its
    // parent's rotation would miss the world angle the checkpoint test expects.
    stack->transform().setLocalEulerAngles({0, 180, 0});
    for (int i = 0; i < 3; ++i) {
      Object* r = game.Make("Rider " + std::to_string(i), {0.5f, 1.2f, -0.5f * static_cast<float>(i)}, vehicleObject);
      game.Body(*r, true);
      game.Box(*r, {0.3f, 0.3f, 0.3f}, true);
      r->AddComponent<Character>();
      // Riders start hidden, so a rider found active later was shown by a box.
      r->SetActive(false);
      riders.push_back(r);
    }
    driver = game.Make("Driver", {0, 1.2f, 0.5f}, vehicleObject);
    game.Body(*driver, true);
    game.Box(*driver, {0.4f, 0.6f, 0.3f}, true);
    driver->AddComponent<Character>();
    Object* moto = game.Make("Motorbike", {0, 0, 0}, vehicleObject);
    Object* frame = game.Make("Frame", {0, 0.6f, 0}, moto);
    game.Body(*frame, true);
    moto->AddComponent<MotoOfPlayer>()->modolMoto = {frame};

    camera = game.Make("Camera", {0, 9, -10});
    camera->AddComponent<CamFollower>()->characterController = vehicleObject;

    vehicle = vehicleObject->AddComponent<Vehicle>();
    vehicle->boxPlacement = &bed->transform();
    vehicle->stockPlacement = &stack->transform();
    // The order of this list is the order in which boxes show the riders.
    for (auto* r : riders) vehicle->listCharacter.push_back(r);
    for (auto* p : parcels) vehicle->boxList.push_back(p);
    vehicle->characterDrive = driver;
    vehicle->motoOfPlayer = moto;
    vehicle->cameraFollow = camera;
    // One template serves the whole load: two parcels turn into two money items. It has its own
    // body and trigger box because the items meet steps by themselves once the stack has left the
    // vehicle.
    Object* money = game.Template("Money");
    game.Box(*money, {0.5f, 0.1f, 0.3f}, true);
    game.Body(*money, true);
    money->AddComponent<Stock>();
    vehicle->moneyPoint = {money};

    Object* uiObject = game.Make("UI");
    ui = uiObject->AddComponent<InGameUI>();
    ui->header = game.Make("Header", {0, 0, 0}, uiObject);
    ui->help = game.Make("Hint", {0, 0, 0}, uiObject);
    ui->levelCompletePanel = game.Make("Success Panel", {0, 0, 0}, uiObject);
    ui->levelFailedPanel = game.Make("Failure Panel", {0, 0, 0}, uiObject);
    // Both panels start hidden, so an active panel later means the level really ended that way.
    ui->levelCompletePanel->SetActive(false);
    ui->levelFailedPanel->SetActive(false);
    Object* burst = game.Template("Money Burst");
    ui->moneyParticle = burst;

    Object* manager = game.Make("GameManager");
    drive = manager->AddComponent<GameManager>();
    // The manager is given the moving parent, not the vehicle under it; the box test compares
    // hitPos with the parent's position.
    drive->vehicleParent = &parent->transform();
  }

  // The order of the children matters, because the tests read them by index: child 0 starts hidden
  // and is shown when a load is handed over, while children 1 and 2 start visible and are hidden.
  Object* Gate(std::string name, float z) {
    Object* g = game.Make(std::move(name), {0, 0, z});
    g->setTag("CheckPoint");
    game.Box(*g, {4, 4, 1}, true, {0, 2, 0});
    game.Make("Lit", {0, 3, 0}, g)->SetActive(false);
    game.Make("Idle", {0, 3, 0}, g);
    game.Make("Banner", {0, 0, 0}, g);
    return g;
  }
  // Lifting the box by half its height stands it on the ground whatever its size, so a low plate
  // and a tall zone both begin at y 0 and cross the vehicle's trigger.
  Object* Marker(std::string name, std::string tag, float z, Vector3 size = {4, 3, 1}) {
    Object* m = game.Make(std::move(name), {0, 0, z});
    m->setTag(std::move(tag));
    game.Box(*m, size, true, {0, size.y / 2, 0});
    return m;
  }
  // Holds until the vehicle is past `z`.
  void DriveTo(float z) {
    // The loop gives up after 120 seconds of frames, which at 6 units/s is 720 units and more than
    // the 300 unit route. A vehicle that stops for good therefore ends in a failed check, not a
    // hang. The two steps after the release carry it slightly past z, so leave some room before
    // the next marker.
    game.Press(0);
    for (int i = 0; i < 60 * 120 && parent->transform().position().z < z; ++i) game.Step();
    game.Release(0);
    game.Step(2);
  }
};

TEST(Vehicle, BoxesShowTheRidersInOrder) {
  Ride ride;
  // Boxes stand at 4, 6.5, 9 and 11.5 and are met with the parent at 2, 4.5, 7 and 9.5. Stopping
  // just past 3 thus touches the first alone. There are three riders, so the fourth box has nobody
  // to show and must leave the recorded point at 7 instead of moving it to 9.5.
  for (int i = 0; i < 4; ++i) ride.Marker("Box " + std::to_string(i), "Box", 4.0f + 2.5f * static_cast<float>(i), {1, 1, 1});
  ride.game.Step();
  ride.DriveTo(3);  // the trigger's front reaches the first box only
  EXPECT_TRUE(ride.riders[0]->activeSelf());
  EXPECT_FALSE(ride.riders[1]->activeSelf());
  EXPECT_TRUE(ride.vehicle->isBox);
  EXPECT_FALSE(Object::Find("Box 0")) << "a collected box is removed";
  ride.DriveTo(14);
  for (auto* r : ride.riders) EXPECT_TRUE(r->activeSelf());
  EXPECT_FALSE(Object::Find("Box 3")) << "a box past the last rider still goes";
  // The fresh-vehicle point is where the parent stood at the last box that showed a rider.
  EXPECT_NEAR(ride.drive->hitPos.z, 4.0f + 2.5f * 2 - 1.5f - 0.5f, 0.3f);
}

TEST(Vehicle, CheckpointTurnsTheLoadIntoStackedMoney) {
  Ride ride;
  Object* gate = ride.Gate("Gate", 10);
  // Turned on its parent, the vehicle still lays its money square to the world.
  ride.vehicleObject->transform().setLocalEulerAngles({0, 30, 0});
  ride.game.Step();
  // Heights are read before the gate, since the parcels are destroyed after it and the money is
  // placed relative to them.
  const float parcel0 = ride.parcels[0]->transform().position().y;
  const float parcel1 = ride.parcels[1]->transform().position().y;
  ride.DriveTo(11);
  EXPECT_EQ(ride.game.count("Checkpoint entered"), 1);
  Engine::Transform& stack = *ride.vehicle->stockPlacement;
  ASSERT_EQ(stack.childCount(), 2);
  EXPECT_NEAR(stack.GetChild(0)->position().y, parcel0, 1e-4f);
  // Parcels are listed from the top down but money is stacked upwards, so each further item gets
  // 0.3 more. Item 0 lies at 1.15 and item 1 at 1.0 + 0.3 = 1.3, which keeps them 0.15 apart.
  EXPECT_NEAR(stack.GetChild(1)->position().y, parcel1 + 0.3f, 1e-4f);
  EXPECT_NEAR(ride.vehicle->n, 0.6f, 1e-5f);
  EXPECT_NEAR(ride.vehicle->k, 1.0f, 1e-5f);
  for (int i = 0; i < 2; ++i) {
    // These are world angles. The vehicle's 30 and the stack's 180 would add up to 210 if the
    // items simply followed their parents.
    const Vector3 e = stack.GetChild(i)->eulerAngles();
    EXPECT_NEAR(e.y, 90.0f, 1e-3f);
    EXPECT_NEAR(e.x, 0.0f, 1e-3f);
  }
  // The list empties at once, while the parcel objects stay under the bed until the delayed
  // removal checked at the end.
  EXPECT_TRUE(ride.vehicle->boxList.empty());
  EXPECT_TRUE(gate->transform().GetChild(0)->gameObject().activeSelf());
  EXPECT_FALSE(gate->transform().GetChild(1)->gameObject().activeSelf());
  EXPECT_FALSE(gate->transform().GetChild(2)->gameObject().activeSelf());
  ride.game.StepSeconds(0.6);
  EXPECT_EQ(ride.vehicle->boxPlacement->childCount(), 0) << "the parcels are gone half a second on";
}

TEST(Vehicle, EmptyCheckpointLeavesTheNextOneServed) {
  Ride ride(0);
  // The gates are met at 6 and 14, so stopping at 10 lies between them and the parcel can be added
  // after the first gate and before the second.
  ride.Gate("First Gate", 8);
  Object* second = ride.Gate("Second Gate", 16);
  ride.game.Step();
  ride.DriveTo(10);
  EXPECT_EQ(ride.game.count("Checkpoint entered"), 1);
  EXPECT_FALSE(ride.vehicle->isOnce);
  // The parcel is only hung under the bed and never put in boxList, yet it becomes money at the
  // second gate: the load is taken from the bed's children.
  Object* late = ride.game.Make("Late Parcel", {0, 0, 0}, &ride.vehicle->boxPlacement->gameObject());
  (void)late;
  ride.DriveTo(17);
  EXPECT_EQ(ride.game.count("Checkpoint entered"), 2);
  EXPECT_EQ(ride.vehicle->stockPlacement->childCount(), 1);
  EXPECT_TRUE(second->transform().GetChild(0)->gameObject().activeSelf());
}

TEST(Vehicle, CarCrashFailsTheLevelThreeSecondsLater) {
  Ride ride;
  // The gate is met at 3 and the car at 13.5, so the load is already money when the crash comes.
  // The counts of released items below depend on that order.
  ride.Gate("Gate", 5);
  Object* car = ride.Marker("Car", "Car", 16, {3, 1.5f, 2});
  ride.game.Body(*car, true);
  ride.game.Step();
  // The press is never released in this test, so the follower stops because of the crash and not
  // because the player let go.
  ride.game.Press(0);
  ASSERT_TRUE(ride.game.StepUntilLogged("car hit", 10));
  ASSERT_EQ(ride.game.count("car hit"), 1);
  const double hit = ride.game.timeOf("car hit");
  ride.game.Step();
  EXPECT_FALSE(ride.drive->enabled());
  EXPECT_FALSE(ride.vehicle->enabled());
  EXPECT_TRUE(ride.drive->isRun);
  EXPECT_FALSE(ride.follower->follow);
  EXPECT_EQ(ride.driver->transform().parent(), nullptr);
  EXPECT_FALSE(ride.driver->GetComponent<Engine::Rigidbody>()->isKinematic);
  EXPECT_FALSE(ride.vehicleObject->GetComponent<Engine::BoxCollider>()->isTrigger);
  // The wait runs just past the 0.1 s delay after which the money is released.
  ride.game.StepSeconds(0.15);
  EXPECT_EQ(ride.game.count("stock currency point"), 2) << "both money items released 0.1 s on";
  EXPECT_EQ(ride.game.count("car inner hit"), 0) << "the parcels became money at the gate";

  while (!ride.ui->levelFailedPanel->activeSelf() && ride.game.world().clock().time() < hit + 4) ride.game.Step();
  // Asked for at the contact's tick, which is never later than the crash frame's
  // time: the panel comes 3 s after that frame, or a frame sooner, never later.
  const double shownAfter = ride.game.world().clock().time() - hit;
  EXPECT_LE(shownAfter, 3.0 + 1e-4);
  EXPECT_GE(shownAfter, 3.0 - 1.0 / 60 - 1e-4);
  EXPECT_FALSE(ride.ui->header->activeSelf());

  // Nothing guards against a second car: meeting one asks for the panel once more.
  Object* second = ride.Marker("Second Car", "Car", 0, {3, 3, 3});
  // Placing the car right on the wreck forces a contact without driving. The vehicle component is
  // disabled by now, but contacts still reach it, so the count rises to 2.
  second->transform().setPosition(ride.vehicleObject->transform().position());
  ride.game.Body(*second, true);
  ride.game.Step(3);
  EXPECT_EQ(ride.game.count("car hit"), 2);
  EXPECT_TRUE(ride.ui->IsInvoking("LevelFailed"));
}

TEST(Vehicle, StepsUnloadTheStackAndTheLevelCompletes) {
  Ride ride;
  ride.Gate("Gate", 5);
  // The plate is met with the parent at 18, and the stack has left the vehicle by the time DriveTo
  // stops past 22. Nobody presses after that; the stack travels on to the step at 26 by itself.
  Object* plate = ride.Marker("Unload Start", "Step", 20, {4, 0.4f, 1});
  plate->AddComponent<Step>();
  // The bottom money item rides at the top parcel's height; one step catches it.
  ride.game.Step();
  const float bottom = ride.parcels[0]->transform().position().y;
  // The object sits 1 below the bottom item and its box 1 above the object, so the box centre is
  // level with that item. It spans 1.10 to 1.20, and the second item's box begins at 1.25, so one
  // item alone is caught.
  Object* step = ride.game.Make("Step 1", {0, bottom - 1.0f, 26});
  step->setTag("Step");
  step->AddComponent<Step>();
  ride.game.Box(*step, {2, 0.1f, 0.6f}, true, {0, 1, 0});
  ride.DriveTo(22);
  ASSERT_TRUE(ride.vehicle->isStep);
  EXPECT_EQ(ride.vehicle->stockPlacement->parent(), nullptr);
  // Both values must be read before the step is met: the camera then changes its target and the
  // stack rises, and the checks below compare against the state before that.
  const Vector3 offset = ride.camera->GetComponent<CamFollower>()->offset;
  const float stackY = ride.vehicle->stockPlacement->position().y;
  ASSERT_TRUE(ride.game.StepUntilLogged("stock entered step", 5));
  EXPECT_NEAR(ride.vehicle->stockPlacement->position().y, stackY + 0.15f, 1e-4f);
  EXPECT_FALSE(step->activeSelf());
  ASSERT_TRUE(ride.game.StepUntilLogged("end point", 1));
  EXPECT_EQ(ride.game.count("Step hit"), 1);
  EXPECT_EQ(ride.camera->GetComponent<CamFollower>()->characterController.get(),
            &ride.vehicle->stockPlacement->gameObject());
  const Vector3 cam = ride.camera->transform().position() - ride.vehicle->stockPlacement->position();
  EXPECT_NEAR(cam.y, offset.y, 1e-3f) << "the camera keeps the offset it took from the vehicle";
  EXPECT_NEAR(cam.z, offset.z, 0.1f);
  ASSERT_TRUE(ride.game.StepUntilLogged("Level Success", 4));
  EXPECT_NEAR(ride.game.timeOf("Level Success") - ride.game.timeOf("end point"), 3.3, 1.0 / 60 + 1e-6);
  const auto lines = ride.game.lines();
  const std::vector<std::string> order = {"stock entered step", "Step hit", "test win", "end point", "Level Success"};
  // The index moves on only when the next expected line turns up, so other lines may come in
  // between, but a missing or misplaced one leaves it short of five.
  size_t at = 0;
  for (const auto& l : lines)
    if (at < order.size() && l == order[at]) ++at;
  EXPECT_EQ(at, order.size());
}

TEST(Vehicle, TurnZonesPlayTheTurnAndGroundRollsHome) {
  Ride ride;
  // The zone covers 4.5 to 7.5 and the vehicle's trigger overlaps it with the parent between 3 and
  // 9. Stopping at 6 is inside it and 9.5 is clear of it, while the ground marker is first met at
  // 10.
  ride.Marker("Bend", "TurnLeft", 6, {4, 3, 3});
  ride.Marker("Ground", "Ground", 12);
  ride.game.Step();
  ride.DriveTo(6);
  auto* anim = ride.vehicleObject->GetComponent<Engine::Animator>();
  EXPECT_FALSE(anim->GetBool("Driving"));
  ride.DriveTo(9.5f);  // out of the zone: the driving or idle animation again
  EXPECT_TRUE(anim->GetBool("Idle"));
  ride.DriveTo(12.5f);
  // Taken after DriveTo has released the press, so the distance covered in the next second, about
  // 6 units at full speed, owes nothing to the player.
  const float z = ride.parent->transform().position().z;
  ride.game.StepSeconds(1);
  EXPECT_GT(ride.parent->transform().position().z, z + 5) << "rolls on with nobody holding";
  EXPECT_TRUE(ride.drive->isRun);
}

// Whichever figure a car touches, the registered one goes limp two seconds on.
TEST(Vehicle, CarTouchingAFigureLimpsTheRegisteredOne) {
  GameWorld game;
  // This figure is made before the other and stands ten units to the side of the car's path, so
  // the car cannot touch it. If it goes limp, that came through the shared Character::instance.
  Object* first = game.Make("First", {10, 1, 0});
  auto* firstBody = game.Body(*first, true);
  game.Box(*first, {0.4f, 1, 0.4f}, true);
  Object* bone = game.Make("Arm", {0.3f, 0, 0}, first);
  auto* boneBody = game.Body(*bone, true);
  auto* boneBox = game.Box(*bone, {0.1f, 0.4f, 0.1f}, true);
  // Only the arm is listed here, yet the figure's own body and box must be loosened too, as the
  // last checks show.
  first->AddComponent<Character>()->ragDoll = {boneBody};
  Object* touched = game.Make("Touched", {0, 1, 4});
  auto* touchedBody = game.Body(*touched, true);
  game.Box(*touched, {0.4f, 1, 0.4f}, true);
  touched->AddComponent<Character>();
  Object* car = game.Make("Car");
  car->setTag("Car");
  game.Follow(*car, {0, 1, 0}, 30, 6, true);
  game.Body(*car, true);
  game.Box(*car, {1.5f, 1, 2}, true);

  game.Step();
  EXPECT_TRUE(boneBody->isKinematic);
  EXPECT_TRUE(boneBox->isTrigger) << "bones ride as triggers until the figure goes limp";
  double touchedAt = -1;
  // The car's front starts at 1 and the figure's near side is at 3.8, so at 6 units/s they meet
  // after about 28 frames, well inside the limit of 120. A negative time means no touch yet.
  for (int i = 0; i < 120 && touchedAt < 0; ++i) {
    game.Step();
    if (Character::instance && Character::instance->IsInvoking("ActiveRagDoll")) touchedAt = game.world().clock().time();
  }
  ASSERT_GE(touchedAt, 0) << "the car reached the second figure";
  // The two waits bracket the delay: nothing has changed after 1.9 s, and everything is loose
  // after 2.1 s.
  game.StepSeconds(1.9);
  EXPECT_TRUE(firstBody->isKinematic);
  game.StepSeconds(0.2);
  EXPECT_FALSE(firstBody->isKinematic);
  EXPECT_FALSE(boneBody->isKinematic);
  EXPECT_FALSE(boneBox->isTrigger);
  EXPECT_FALSE(first->GetComponent<Engine::BoxCollider>()->isTrigger);
  EXPECT_TRUE(touchedBody->isKinematic) << "the touched figure itself stays as it was";
}

}  // namespace
