// Contacts as behaviours hear them: which pairs notify, who is told, and what forgets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collision.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace Engine {
namespace {

std::vector<std::string>* gLog = nullptr;

// Writes "receiver enter other", "receiver exit other", "receiver hit other".
class Listener : public Behaviour {
 public:
  void OnTriggerEnter(Collider& other) override { Note("enter", other.name()); }
  void OnTriggerExit(Collider& other) override { Note("exit", other.name()); }
  void OnCollisionEnter(Collision& c) override { Note("hit", c.gameObject().name()); }

 private:
  void Note(const char* what, const std::string& other) {
    if (gLog) gLog->push_back(name() + " " + what + " " + other);
  }
};

enum class Kind { Static, StaticTrigger, Kinematic, KinematicTrigger, Dynamic };

struct PhysicsWorldTest : ::testing::Test {
  std::vector<std::string> log;
  World world;
  void SetUp() override { gLog = &log; }
  void TearDown() override { gLog = nullptr; }

  Object* Make(const std::string& name, Kind kind, Vector3 at, Transform* parent = nullptr) {
    Object* o = Object::Create(name, parent);
    o->transform().setPosition(at);
    auto* box = o->AddComponent<BoxCollider>();
    box->isTrigger = kind == Kind::StaticTrigger || kind == Kind::KinematicTrigger;
    if (kind == Kind::Kinematic || kind == Kind::KinematicTrigger || kind == Kind::Dynamic) {
      auto* rb = o->AddComponent<Rigidbody>();
      rb->isKinematic = kind != Kind::Dynamic;
      rb->useGravity = false;
    }
    o->AddComponent<Listener>();
    return o;
  }
};

struct MatrixCase {
  const char* name;
  Kind mover;  // "M", driven along +X through the other
  Kind other;  // "O", at the origin
  std::vector<std::string> heard;
};

TEST_F(PhysicsWorldTest, ContactMatrix) {
  const std::vector<std::string> triggered = {"M enter O", "O enter M", "M exit O", "O exit M"};
  const MatrixCase cases[] = {
      {"static trigger, kinematic body", Kind::Kinematic, Kind::StaticTrigger, triggered},
      {"kinematic trigger, static collider", Kind::KinematicTrigger, Kind::Static, triggered},
      {"dynamic body, static trigger", Kind::Dynamic, Kind::StaticTrigger, triggered},
      {"static trigger, static collider", Kind::StaticTrigger, Kind::Static, {}},
      {"dynamic body, kinematic body", Kind::Dynamic, Kind::Kinematic, {"M hit O", "O hit M"}},
      {"kinematic body, static collider", Kind::Kinematic, Kind::Static, {}},
  };
  for (const MatrixCase& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    Object* mover = Make("M", c.mover, {-3, 0, 0});
    Object* other = Make("O", c.other, {0, 0, 0});
    if (c.mover == Kind::Dynamic) mover->GetComponent<Rigidbody>()->setVelocity({6, 0, 0});
    for (int frame = 0; frame < 60; ++frame) {
      // Kinematic bodies and static colliders alike go where code puts them.
      if (c.mover != Kind::Dynamic) mover->transform().setPosition({-3.0f + 0.1f * frame, 0, 0});
      world.Step();
    }
    EXPECT_EQ(log, c.heard);
    Destroy(mover);
    Destroy(other);
    world.Step();
  }
}

// Switches its own object off when something enters.
class Deactivator : public Behaviour {
 public:
  void OnTriggerEnter(Collider&) override { gameObject().SetActive(false); }
};

TEST_F(PhysicsWorldTest, DisabledBehavioursHearContactsButInactiveObjectsDoNot) {
  Object* trigger = Make("T", Kind::StaticTrigger, {0, 0, 0});
  trigger->GetComponent<Listener>()->setEnabled(false);
  Make("M", Kind::Kinematic, {0.5f, 0, 0});
  world.StepFrames(3);
  EXPECT_EQ(log, (std::vector<std::string>{"T enter M", "M enter T"}));

  // A behaviour that deactivates its object first: the listener after it hears nothing.
  log.clear();
  Object* shy = Object::Create("Shy");
  shy->transform().setPosition({0, 0, 0.4f});
  shy->AddComponent<BoxCollider>()->isTrigger = true;
  shy->AddComponent<Deactivator>();
  shy->AddComponent<Listener>();
  world.StepFrames(3);
  EXPECT_FALSE(shy->activeSelf());
  EXPECT_EQ(log, (std::vector<std::string>{"M enter Shy"}));
}

TEST_F(PhysicsWorldTest, ColliderGoneWhileOverlappingIsForgottenWithoutALeave) {
  enum class Gone { Disabled, Deactivated, Destroyed };
  for (Gone how : {Gone::Disabled, Gone::Deactivated, Gone::Destroyed}) {
    SCOPED_TRACE(static_cast<int>(how));
    log.clear();
    Object* trigger = Make("T", Kind::StaticTrigger, {0, 0, 0});
    Object* mover = Make("M", Kind::Kinematic, {0.5f, 0, 0});
    world.StepFrames(3);
    ASSERT_EQ(log.size(), 2u);
    log.clear();
    if (how == Gone::Disabled) mover->GetComponent<BoxCollider>()->setEnabled(false);
    if (how == Gone::Deactivated) mover->SetActive(false);
    if (how == Gone::Destroyed) Destroy(mover);
    world.StepFrames(5);
    EXPECT_TRUE(log.empty()) << log.front();
    if (how != Gone::Destroyed) {
      // Back again while still overlapping: a fresh enter.
      if (how == Gone::Disabled) mover->GetComponent<BoxCollider>()->setEnabled(true);
      if (how == Gone::Deactivated) mover->SetActive(true);
      world.StepFrames(3);
      EXPECT_EQ(log, (std::vector<std::string>{"T enter M", "M enter T"}));
      Destroy(mover);
    }
    Destroy(trigger);
    world.Step();
  }
}

TEST_F(PhysicsWorldTest, KinematicChildOfAMovingParentEntersATrigger) {
  Object* parent = Object::Create("Parent");
  Make("Child", Kind::Kinematic, {0, 0, 0}, &parent->transform());
  Make("T", Kind::StaticTrigger, {0, 0, 10});
  for (int frame = 0; frame < 120 && log.empty(); ++frame) {
    parent->transform().setPosition({0, 0, 0.1f * frame});
    world.Step();
  }
  ASSERT_EQ(log, (std::vector<std::string>{"Child enter T", "T enter Child"}));
  EXPECT_NEAR(parent->transform().position().z, 9.0f, 0.25f);
}


// Riders travel with their vehicle as one group; one that moves on the vehicle, through any
// of the objects between it and the vehicle, is placed again in the group and meets the
// other, and leaves it again when the vehicle turns it away.
TEST_F(PhysicsWorldTest, RiderMovingOnItsVehicleIsSeenWhereItIsNow) {
  Object* vehicle = Make("Vehicle", Kind::Kinematic, {0, 0, 0});
  Object* seat = Object::Create("Seat", &vehicle->transform());
  Object* arm = Object::Create("Arm", &seat->transform());
  arm->transform().setLocalPosition({-0.5f, 0, 0});
  Object* hand = Make("Hand", Kind::KinematicTrigger, {0, 0, 0}, &arm->transform());
  hand->transform().setLocalPosition({0, 2, 0});
  Make("Other", Kind::KinematicTrigger, {3, 2, 0}, &vehicle->transform());
  for (int frame = 0; frame < 150; ++frame) {
    vehicle->transform().setPosition({0, 0, 0.2f * frame});  // the whole ride moves on
    if (frame >= 30 && frame < 60) seat->transform().setLocalPosition({0.1f * (frame - 29), 0, 0});
    if (frame >= 90 && frame < 100) arm->transform().setLocalScale({1, 1 + 0.2f * (frame - 89), 1});
    world.Step();
    if (frame == 60) {
      EXPECT_EQ(log, (std::vector<std::string>{"Hand enter Other", "Other enter Hand"}));
    }
  }
  EXPECT_EQ(log, (std::vector<std::string>{"Hand enter Other", "Other enter Hand", "Hand exit Other",
                                           "Other exit Hand"}));
}
// A body that sits still on a turned, scaled vehicle is carried with it, also when the
// vehicle stood still for its first ticks: it meets a gate when it, not the vehicle, does.
TEST_F(PhysicsWorldTest, BodyCarriedOnItsVehicleMeetsWhatItsOwnPlaceReaches) {
  Object* vehicle = Object::Create("Vehicle");
  vehicle->AddComponent<Rigidbody>()->isKinematic = true;
  vehicle->transform().setRotation(AngleAxis(90, kUp));  // its +Z along the world's +X
  vehicle->transform().setLocalScale({2, 2, 2});
  Object* rider = Make("Rider", Kind::Kinematic, {0, 0, 0}, &vehicle->transform());
  rider->transform().setLocalPosition({0, 0, 1.5f});  // 3 ahead of the vehicle in the world
  rider->GetComponent<BoxCollider>()->size = {0.5f, 0.5f, 0.5f};
  Make("Gate", Kind::StaticTrigger, {10.25f, 0, 0});
  float enteredAt = -1;
  for (int frame = 0; frame < 120 && enteredAt < 0; ++frame) {
    if (frame >= 5) vehicle->transform().setPosition({0.1f * static_cast<float>(frame - 4), 0, 0});
    world.Step();
    if (!log.empty()) enteredAt = vehicle->transform().position().x;
  }
  // The rider's front (3.5 ahead) passes the gate's back (9.75) once the vehicle is past 6.25.
  EXPECT_GT(enteredAt, 6.25f);
  EXPECT_LT(enteredAt, 6.5f);
  EXPECT_EQ(log, (std::vector<std::string>{"Rider enter Gate", "Gate enter Rider"}));
}

TEST_F(PhysicsWorldTest, FallingBodyDrivesItsTransformAndHitsTheGround) {
  Object* ground = Make("Ground", Kind::Static, {0, -0.5f, 0});
  ground->GetComponent<BoxCollider>()->size = {20, 1, 20};
  Object* box = Make("Box", Kind::Dynamic, {0, 3, 0});
  box->GetComponent<Rigidbody>()->useGravity = true;
  world.StepSeconds(2);
  EXPECT_EQ(log, (std::vector<std::string>{"Ground hit Box", "Box hit Ground"}));
  EXPECT_NEAR(box->transform().position().y, 0.5f, 0.05f);
  // Switched kinematic, it stays where code puts it.
  box->GetComponent<Rigidbody>()->isKinematic = true;
  box->transform().setPosition({5, 4, 0});
  world.StepSeconds(0.5);
  EXPECT_NEAR(box->transform().position().y, 4.0f, 1e-4f);
}

TEST_F(PhysicsWorldTest, DynamicChildOfADynamicParentKeepsThePoseThePhysicsGaveIt) {
  Object* ground = Make("Ground", Kind::Static, {0, -0.5f, 0});
  ground->GetComponent<BoxCollider>()->size = {20, 1, 20};
  // Bones of a limp figure: each its own body, nested in the hierarchy.
  Object* hips = Make("Hips", Kind::Dynamic, {0, 3, 0});
  Object* leg = Make("Leg", Kind::Dynamic, {3, 5, 0}, &hips->transform());
  hips->GetComponent<Rigidbody>()->useGravity = true;
  leg->GetComponent<Rigidbody>()->useGravity = true;
  hips->GetComponent<Rigidbody>()->setAngularVelocity({0, 2, 0});
  // Falling side by side they drop alike: the leg is not carried along by its parent.
  world.StepSeconds(0.5);
  EXPECT_NEAR(leg->transform().position().y - hips->transform().position().y, 2.0f, 1e-3f);
  world.StepSeconds(2.5);
  EXPECT_NEAR(hips->transform().position().y, 0.5f, 0.05f);
  EXPECT_NEAR(leg->transform().position().y, 0.5f, 0.05f);
  EXPECT_NEAR(leg->transform().position().x, 3.0f, 0.1f);
}

TEST_F(PhysicsWorldTest, CharacterMoverWalksOnTheGroundAndTriggersTriggers) {
  Object* ground = Make("Ground", Kind::Static, {0, -0.5f, 0});
  ground->GetComponent<BoxCollider>()->size = {40, 1, 40};
  Make("T", Kind::StaticTrigger, {0, 1, 5});
  Object* walker = Object::Create("Walker");
  walker->transform().setPosition({0, 1.5f, 0});
  auto* mover = walker->AddComponent<CharacterController>();
  walker->AddComponent<Listener>();
  world.Step();
  bool grounded = false;
  for (int frame = 0; frame < 120; ++frame) {
    mover->Move(Vector3(0, -0.2f, 0.1f));
    grounded = mover->isGrounded();
    world.Step();
  }
  EXPECT_TRUE(grounded);
  EXPECT_NEAR(walker->transform().position().y, 1.0f, 0.05f);
  EXPECT_NEAR(walker->transform().position().z, 12.0f, 0.1f);
  EXPECT_EQ(log, (std::vector<std::string>{"T enter Walker", "Walker enter T", "T exit Walker", "Walker exit T"}));
}

TEST_F(PhysicsWorldTest, LimpBonesHangTogetherOnTheirJoints) {
  // A rag doll's bone starts kinematic, then goes limp: the joint holds it to its parent bone.
  for (bool hinge : {true, false}) {
    SCOPED_TRACE(hinge ? "hinge" : "character joint");
    Object* top = Make("Top", Kind::Kinematic, {0, 5, 0});
    Object* bottom = Make("Bottom", Kind::Kinematic, {0, 3.5f, 0});
    Joint* joint = hinge ? static_cast<Joint*>(bottom->AddComponent<HingeJoint>())
                         : static_cast<Joint*>(bottom->AddComponent<CharacterJoint>());
    joint->connectedBody = top->GetComponent<Rigidbody>();
    joint->anchor = {0, 0.75f, 0};
    world.StepSeconds(0.5);
    auto* limp = bottom->GetComponent<Rigidbody>();
    limp->isKinematic = false;
    limp->useGravity = true;
    world.Step();
    limp->setVelocity({0, 0, 3});
    world.StepSeconds(2);
    const Vector3 pivot = top->transform().position() + Vector3(0, -0.75f, 0);
    const Vector3 anchorWorld = bottom->transform().TransformPoint(Vector3(0, 0.75f, 0));
    EXPECT_NEAR(glm::distance(pivot, anchorWorld), 0.0f, 0.02f);
    EXPECT_LT(bottom->transform().position().y, 4.3f);  // it hangs, it does not fly off
    Destroy(top);
    Destroy(bottom);
    world.Step();
  }
}

}  // namespace
}  // namespace Engine
