// Crossing cars, stock items landing on steps, and the clean-up volume, each
// met by bodies the physics moves into them.

#include <gtest/gtest.h>

#include "game/Car.h"
#include "game/ColliderDestroy.h"
#include "game/InGameUI.h"
#include "game/MotoOfPlayer.h"
#include "game/Step.h"
#include "game/Stock.h"
#include "game/Vehicle.h"
#include "platform/engine/Object.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/motion/SplineFollower.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "tests/game/GameWorld.h"

namespace {

using Engine::Object;
using Engine::Vector3;

// Notes when its object's first collision or trigger contact began: the
// physics tick's time and the frame it came in.
class ContactProbe : public Engine::Behaviour {
 public:
  // Negative means no contact yet; Note relies on this to keep only the first one.
  double at = -1;
  int frame = -1;
  void OnCollisionEnter(Engine::Collision&) override { Note(); }
  void OnTriggerEnter(Engine::Collider&) override { Note(); }

 private:
  void Note() {
    // The car carries a solid box and a trigger box, so more contacts can follow; a later one must
    // not overwrite the time of the first.
    if (at >= 0) return;
    at = Engine::Time::time();
    frame = Engine::Time::frameCount();
  }
};

// Moves its object along +Z at the unloading speed, as the vehicle moves its stack.
class Slide : public Engine::Behaviour {
 public:
  // Takes the speed from Vehicle, so the tests follow if that constant changes.
  void Update() override { transform().Translate({0, 0, Vehicle::kUnloadSpeed * Engine::Time::deltaTime()}); }
};

// A car driving +Z at 5 units/s towards whatever the test puts at z = 6.
struct Crossing {
  GameWorld game;
  Object* carObject = nullptr;
  Engine::SplineFollower* follower = nullptr;

  // The two boxes coincide: the solid one gives collisions, the other trigger contacts. Both reach
  // 0.9 ahead of the car's origin, so an obstacle 1 deep at z = 6, with its near face at 5.5, is
  // met when the car is at z = 4.6, after about 0.92 s at 5 units/s.
  Crossing() {
    carObject = game.Make("Car");
    carObject->setTag("Car");
    carObject->AddComponent<Car>();
    follower = game.Follow(*carObject, {0, 0, 0}, 100, 5, true);
    game.Body(*carObject, true);
    game.Box(*carObject, {1.8f, 1.4f, 1.8f}, false, {0, 0.7f, 0});
    game.Box(*carObject, {1.8f, 1.4f, 1.8f}, true, {0, 0.7f, 0});
  }
  float along() const { return carObject->transform().position().z; }
};

// Only the exact tags "Car" and "MotoPlayer" stop the car; the lower-case "car" row shows that
// case matters.
TEST(Traffic, StruckByACarOrTheMotorbikeStopsAfterAMoment) {
  const struct {
    const char* tag;
    bool stops;
  } cases[] = {{"Car", true}, {"MotoPlayer", true}, {"Box", false}, {"Untagged", false}, {"car", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tag);
    Crossing crossing;
    Object* hit = crossing.game.Make("Obstacle", {0, 0.7f, 6});
    hit->setTag(c.tag);
    // Nothing lies under the obstacle, so with gravity on it would fall out of the car's path
    // before the strike.
    crossing.game.Body(*hit, false)->useGravity = false;
    crossing.game.Box(*hit, {1, 1, 1}, false);
    auto* probe = hit->AddComponent<ContactProbe>();
    double off = -1;
    // Up to 120 frames, about 2 s, which is well past the strike at about 0.92 s. off stays
    // negative if the follower is never switched off.
    for (int i = 0; i < 120 && off < 0; ++i) {
      crossing.game.Step();
      if (!crossing.follower->follow) off = Engine::Time::time();
    }
    // Checked before the tags are told apart: without a contact, a car that is still following
    // would prove nothing.
    ASSERT_GE(probe->at, 0) << "the car met the body";
    if (!c.stops) {
      EXPECT_LT(off, 0) << "still following";
      continue;
    }
    ASSERT_GE(off, 0);
    // The contact comes inside a physics tick of 0.02 s, the switch at the end of a frame.
    EXPECT_GE(off - probe->at, Car::kStopDelay - 0.02);
    // The allowance is one frame plus one physics tick, about 0.037 s.
    EXPECT_LE(off - probe->at, Car::kStopDelay + 1.0 / 60 + 0.02);
    // Strictly more than frame + 1, so at least one whole frame lies between the strike and the
    // switch.
    EXPECT_GT(Engine::Time::frameCount(), probe->frame + 1) << "not in the frame of the strike";
  }
}

// The player's box is a trigger, so this is the trigger path, which has no delay, unlike the
// strike by a solid body above.
TEST(Traffic, PlayerInTheTriggerStopsTheCarAtOnceAndLoosensTheBike) {
  Crossing crossing;
  Object* player = crossing.game.Make("Vehicle", {0, 0, 6});
  player->setTag("Player");
  crossing.game.Body(*player, true);
  crossing.game.Box(*player, {1, 2, 1}, true, {0, 1, 0});
  auto* probe = player->AddComponent<ContactProbe>();
  Object* moto = crossing.game.Make("Motorbike", {0, 0, 6});
  Object* part = crossing.game.Make("Wheel", {0, 0.3f, 6}, moto);
  auto* wheel = crossing.game.Body(*part, true);
  // The wheel starts out kinematic and is listed as a part of the bike, so the change checked
  // below has to come from the car's contact.
  moto->AddComponent<MotoOfPlayer>()->modolMoto = {part};
  int off = -1;
  for (int i = 0; i < 180 && off < 0; ++i) {
    crossing.game.Step();
    // Read after the step, while frameCount still names the frame just run, so it can be compared
    // with the probe's frame.
    if (!crossing.follower->follow) off = Engine::Time::frameCount();
  }
  ASSERT_GE(off, 0);
  EXPECT_EQ(off, probe->frame) << "in the very frame of the contact";
  EXPECT_FALSE(wheel->isKinematic);
  // Ten more frames would carry a car that still drove about 0.83 units further.
  const float stopped = crossing.along();
  crossing.game.Step(10);
  EXPECT_FLOAT_EQ(crossing.along(), stopped);
}

// A registered vehicle whose stack point, at y = 2, slides +Z carrying money items.
struct Stack {
  GameWorld game;
  Object* stackPoint = nullptr;
  std::vector<Object*> items;

  // itemsAt holds positions relative to the stack point, so an item at {0, 0.15, 0} starts at a
  // world height of 2.15.
  explicit Stack(std::vector<Vector3> itemsAt) {
    Object* v = game.Make("Vehicle");
    auto* vehicle = v->AddComponent<Vehicle>();
    stackPoint = game.Make("Stock Placement", {0, 2, 0});
    stackPoint->AddComponent<Slide>();
    vehicle->stockPlacement = &stackPoint->transform();
    for (size_t i = 0; i < itemsAt.size(); ++i) {
      Object* item = game.Make("Money " + std::to_string(i), {0, 0, 0}, stackPoint);
      item->transform().setLocalPosition(itemsAt[i]);
      game.Body(*item, true);
      game.Box(*item, {0.5f, 0.1f, 0.3f}, true);
      item->AddComponent<Stock>();
      items.push_back(item);
    }
    // A landing item schedules MoneyParticle on the interface, so one has to exist even though no
    // panel is used here.
    game.Make("UI")->AddComponent<InGameUI>();
  }
  // The object stands 1 below triggerY and its box is centred 1 above the object, which puts the
  // middle of the trigger at triggerY. With triggerY 2 the box spans 1.95 to 2.05.
  Object* StepAt(std::string name, float z, float triggerY) {
    Object* s = game.Make(std::move(name), {0, triggerY - 1, z});
    s->setTag("Step");
    s->AddComponent<Step>();
    game.Box(*s, {2, 0.1f, 0.6f}, true, {0, 1, 0});
    return s;
  }
};

// The lower item, at height 2, meets the step's trigger. The upper one spans 2.10 to 2.20 and
// passes above it. The landing lifts the stack by 0.15, the spacing of the items, which brings the
// second to 2.30, level with Step 2; its landing lifts the stack to 2.30.
TEST(Traffic, LandingItemRaisesTheStackAndSwitchesTheStepOff) {
  Stack stack({{0, 0, 0}, {0, 0.15f, 0}});
  Object* step = stack.StepAt("Step 1", 4, 2);
  ASSERT_TRUE(stack.game.StepUntilLogged("stock entered step", 3));
  EXPECT_NEAR(stack.stackPoint->transform().position().y, 2.15f, 1e-4f);
  EXPECT_FALSE(step->activeSelf());
  Engine::Transform& landed = stack.items[0]->transform();
  EXPECT_EQ(landed.parent(), nullptr);
  EXPECT_NEAR(landed.position().y, 2.0f, 1e-4f);
  // The boxes first touch with the item at about z = 3.55, so 4.0 means it was set to the middle
  // of the step and not left where it touched.
  EXPECT_NEAR(landed.position().z, 4.0f, 1e-4f);
  EXPECT_EQ(stack.items[1]->transform().parent(), &stack.stackPoint->transform());
  EXPECT_TRUE(InGameUI::instance->IsInvoking("MoneyParticle"));

  // The next item, now 0.3 above the first step, lands on a step that high.
  Object* next = stack.StepAt("Step 2", 8, 2.3f);
  stack.game.StepSeconds(1.5);
  EXPECT_EQ(stack.game.count("stock entered step"), 2);
  EXPECT_NEAR(stack.stackPoint->transform().position().y, 2.3f, 1e-4f);
  EXPECT_FALSE(next->activeSelf());
}

// The items are 0.8 apart and the boxes overlap only within 0.45 of the step's middle, so the
// second arrives after the first has landed. By then the step is off and the stack has risen.
TEST(Traffic, OneStepTakesOneItem) {
  Stack stack({{0, 0, 0}, {0, 0, -0.8f}});  // the second one trails the first at the same height
  stack.StepAt("Step", 4, 2);
  stack.game.StepSeconds(2.5);
  EXPECT_EQ(stack.game.count("stock entered step"), 1);
  EXPECT_EQ(stack.items[1]->transform().parent(), &stack.stackPoint->transform());
}

TEST(Traffic, CleanUpVolumeRemovesItselfWhateverEnters) {
  for (const char* tag : {"Untagged", "Car", "Player"}) {
    SCOPED_TRACE(tag);
    GameWorld game;
    Object* volume = game.Make("Clean Up", {0, 0, 5});
    game.Box(*volume, {2, 2, 2}, true);
    volume->AddComponent<ColliderDestroy>();
    // The raw pointer cannot tell that its object was destroyed; the Ref can.
    Engine::Ref<Object> alive = volume;
    Object* mover = game.Make("Mover");
    mover->setTag(tag);
    game.Follow(*mover, {0, 0, 0}, 20, 5, true);
    game.Body(*mover, true);
    game.Box(*mover, {1, 1, 1}, false);
    game.StepSeconds(2);
    EXPECT_FALSE(alive);
    // Only the volume goes; whatever entered it has to be left active.
    EXPECT_TRUE(mover->activeSelf());
  }
}

}  // namespace
