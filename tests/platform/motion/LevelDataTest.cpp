// The moving parts as level data declares them: every component found by its type name
// with its fields, and the copy of a template behaving like the original.
#include <gtest/gtest.h>

#include "platform/anim/Animator.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/anim/ProceduralClip.h"
#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/motion/NavMeshAgent.h"
#include "platform/motion/SplineFollower.h"
#include "platform/motion/SplineRoute.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace Engine {
namespace {

// References name objects by path from the root, such as "VehicleParent/Vehicle". The rider's
// joint and the follower's route both depend on them, so renaming an object here means changing
// its references and the lookups in the test too.
constexpr const char* kLevel = R"({"objects": [
  {"name": "Road", "components": [{"type": "Engine::SplineRoute", "fields": {
     "points": [[0, 0, 0], [0, 0, 20], [10, 0, 40]]}}]},
  {"name": "VehicleParent", "components": [{"type": "Engine::SplineFollower", "fields": {
     "route": {"ref": "Road"}, "follow": true, "speed": 6, "direction": 1,
     "rotationOffset": [0, 0, 0], "applyRotationY": true}}],
   "children": [{"name": "Vehicle", "components": [
     {"type": "Engine::Rigidbody", "fields": {"isKinematic": true, "constraints": 112, "mass": 3}},
     {"type": "Engine::BoxCollider", "fields": {"size": [2, 1, 4], "center": [0, 0.5, 0]}},
     {"type": "Engine::BoxCollider", "fields": {"isTrigger": true, "size": [2, 1, 4]}},
     {"type": "Engine::Animator", "fields": {"boolParameters": ["Idle"], "triggerParameters": ["TurnLeft"]}}],
    "children": [
     {"name": "Wheel", "components": [{"type": "Engine::ProceduralClip", "fields": {
        "parameter": "Driving", "mode": 1, "rotation": [720, 0, 0], "blendTime": 0}}]},
     {"name": "Rider", "components": [
        {"type": "Engine::Rigidbody", "fields": {"isKinematic": true}},
        {"type": "Engine::CapsuleCollider", "fields": {"isTrigger": true, "radius": 0.3, "height": 1.8}},
        {"type": "Engine::CharacterJoint", "fields": {"connectedBody": {"ref": "VehicleParent/Vehicle"},
           "anchor": [0, -0.9, 0], "swing1Limit": 30}}]}]}]},
  {"name": "Coins", "components": [{"type": "Engine::ParticleSystem", "fields": {
     "playOnAwake": false, "burstCount": 5, "startColor": [1, 0.8, 0], "looping": false}}]},
  {"name": "Walker", "components": [
     {"type": "Engine::SphereCollider", "fields": {"radius": 0.4, "isTrigger": true}},
     {"type": "Engine::NavMeshAgent", "fields": {"speed": 2, "stoppingDistance": 0.25}}]}
]})";

// Loads the scene, checks that fields and references arrived, lets it run, then copies the vehicle
// while it is moving. The order matters: the distances and angles expected later count the frames
// stepped before them.
TEST(MovingPartsLevelData, LoadsPlaysAndCopies) {
  World world;
  LogCapture capture;
  ASSERT_TRUE(world.LoadSceneFromJson(kLevel));
  world.Step();

  Object* vehicle = Object::Find("VehicleParent/Vehicle");
  ASSERT_NE(vehicle, nullptr);
  auto* rb = vehicle->GetComponent<Rigidbody>();
  EXPECT_TRUE(rb->isKinematic);
  // The level data gives 112 as a plain number; it must arrive as the enum value for frozen
  // rotation.
  EXPECT_EQ(rb->constraints, RigidbodyConstraints::FreezeRotation);
  EXPECT_EQ(vehicle->GetComponents<BoxCollider>().size(), 2u);
  // Components of the same type keep the order of the level data, so the second box is the
  // trigger.
  EXPECT_TRUE(vehicle->GetComponents<BoxCollider>()[1]->isTrigger);
  // The data gives three colour numbers; the alpha is filled in as 1.
  EXPECT_EQ(Object::Find("Coins")->GetComponent<ParticleSystem>()->startColor, (Color{1, 0.8f, 0, 1}));
  EXPECT_FLOAT_EQ(Object::Find("Walker")->GetComponent<NavMeshAgent>()->stoppingDistance, 0.25f);
  // The reference names an object while the field holds a Rigidbody, so it has to resolve to that
  // component on the named object.
  EXPECT_EQ(Object::Find("VehicleParent/Vehicle/Rider")->GetComponent<CharacterJoint>()->connectedBody.get(), rb);

  world.StepSeconds(1);
  auto* follower = Object::Find("VehicleParent")->GetComponent<SplineFollower>();
  // Speed 6 for one second gives 6 units. The margin of 0.15 leaves room for the extra Step taken
  // after loading, worth 0.1 at 60 frames a second.
  EXPECT_NEAR(follower->distance(), 6.0f, 0.15f);
  // The road sets out along z, so z and distance nearly agree this early on. The vehicle is a
  // child without an offset of its own, which shows that it is carried along by its parent.
  EXPECT_NEAR(vehicle->transform().position().z, follower->distance(), 0.05f);

  auto* animator = vehicle->GetComponent<Animator>();
  // The animator's own list of bools holds just "Idle", so setting this name without a warning
  // depends on the clip having added it.
  animator->SetBool("Driving", true);  // declared by the wheel's clip
  world.StepFrames(15);
  // 15 frames are 0.25 s, and 720 degrees a second for that long is 180. With blendTime at 0 the
  // wheel turns at full rate from the start; a blend would leave it short.
  EXPECT_NEAR(Angle(Object::Find("VehicleParent/Vehicle/Wheel")->transform().localRotation(), Identity()),
              180.0f, 1.0f);

  // A copy of the whole vehicle runs as the original does.
  Object* copy = Instantiate(*Object::Find("VehicleParent"));
  world.StepSeconds(0.5);
  // The original is already more than a second down the road, so the copy can match it only by
  // carrying on from the same place instead of the start of the route.
  EXPECT_NEAR(copy->GetComponent<SplineFollower>()->distance(), follower->distance(), 1e-3f);
  // The capture was set up before loading, so a warning or error from loading, playing or copying
  // fails here.
  EXPECT_EQ(capture.Count(LogLevel::Warning) + capture.Count(LogLevel::Error), 0u);
}

}  // namespace
}  // namespace Engine
