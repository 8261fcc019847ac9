#include "platform/physics/BulletScene.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace Engine {
namespace {

constexpr float kTick = 0.02f;

enum class Role { StaticSolid, StaticTrigger, KinematicSolid, KinematicTrigger, DynamicSolid };

struct Thing {
  BodyHandle body = 0;
  ColliderHandle collider = 0;
};

Thing Make(BulletScene& scene, ColliderKey key, Role role, glm::vec3 at) {
  Thing t;
  ColliderDesc d;
  d.key = key;
  d.trigger = role == Role::StaticTrigger || role == Role::KinematicTrigger;
  if (role == Role::KinematicSolid || role == Role::KinematicTrigger || role == Role::DynamicSolid) {
    BodySettings s;
    s.kinematic = role != Role::DynamicSolid;
    s.useGravity = false;
    t.body = scene.AddBody(s, Pose{at});
    d.body = t.body;
  } else {
    d.pose.position = at;
  }
  t.collider = scene.AddCollider(d);
  return t;
}

// Events of one tick, as text: "enter 1-2", "exit 1-2", "hit 1-2".
std::vector<std::string> Tick(BulletScene& scene) {
  scene.Step(kTick);
  std::vector<std::string> out;
  for (const ContactEvent& e : scene.Events()) {
    const char* kind = e.kind == ContactKind::TriggerEnter  ? "enter"
                       : e.kind == ContactKind::TriggerExit ? "exit"
                                                            : "hit";
    out.push_back(std::string(kind) + " " + std::to_string(e.a) + "-" + std::to_string(e.b));
  }
  return out;
}

struct MatrixCase {
  const char* name;
  Role mover;   // key 1, moved or pushed along +X through the other
  Role other;   // key 2, at the origin
  bool notifies;
};

TEST(BulletScene, TriggerMatrix) {
  const MatrixCase cases[] = {
      {"kinematic body through static trigger", Role::KinematicSolid, Role::StaticTrigger, true},
      {"kinematic trigger over static collider", Role::KinematicTrigger, Role::StaticSolid, true},
      {"kinematic trigger over kinematic body", Role::KinematicTrigger, Role::KinematicSolid, true},
      {"dynamic body through static trigger", Role::DynamicSolid, Role::StaticTrigger, true},
      {"static trigger over static collider", Role::StaticTrigger, Role::StaticSolid, false},
      {"static trigger over static trigger", Role::StaticTrigger, Role::StaticTrigger, false},
      {"kinematic solid against static solid", Role::KinematicSolid, Role::StaticSolid, false},
  };
  for (const MatrixCase& c : cases) {
    SCOPED_TRACE(c.name);
    BulletScene scene;
    const bool staticMover = c.mover == Role::StaticTrigger || c.mover == Role::StaticSolid;
    Thing mover = Make(scene, 1, c.mover, staticMover ? glm::vec3(0) : glm::vec3(-3, 0, 0));
    Make(scene, 2, c.other, {0, 0, 0});
    if (c.mover == Role::DynamicSolid) scene.SetVelocity(mover.body, {10, 0, 0});
    std::vector<std::string> all;
    for (int i = 0; i < 60; ++i) {
      if (c.mover == Role::KinematicSolid || c.mover == Role::KinematicTrigger)
        scene.SetBodyPose(mover.body, Pose{{-3.0f + 0.2f * i, 0, 0}});
      for (auto& e : Tick(scene)) all.push_back(e);
    }
    if (c.notifies) {
      EXPECT_EQ(all, (std::vector<std::string>{"enter 1-2", "exit 1-2"}));
    } else {
      EXPECT_TRUE(all.empty()) << all.front();
    }
  }
}

TEST(BulletScene, EnterComesOnceAndOnTheTickOfTheOverlap) {
  BulletScene scene;
  Thing k = Make(scene, 1, Role::KinematicSolid, {-3, 0, 0});
  Make(scene, 2, Role::StaticTrigger, {0, 0, 0});
  // Unit boxes: they overlap once the mover's centre passes x = -1.
  int enters = 0;
  for (int i = 1; i <= 20; ++i) {
    const float x = -3.0f + 0.25f * i;
    scene.SetBodyPose(k.body, Pose{{x, 0, 0}});
    const auto events = Tick(scene);
    if (!events.empty()) {
      ++enters;
      EXPECT_GT(x, -1.0f);
      EXPECT_LE(x, -0.75f);
    }
    if (x > 0.0f) break;
  }
  EXPECT_EQ(enters, 1);
}

TEST(BulletScene, RemovedColliderIsForgottenWithoutALeaveAndEntersAgain) {
  BulletScene scene;
  Make(scene, 1, Role::StaticTrigger, {0, 0, 0});
  Thing k = Make(scene, 2, Role::KinematicSolid, {0.5f, 0, 0});
  EXPECT_EQ(Tick(scene), (std::vector<std::string>{"enter 1-2"}));
  scene.RemoveCollider(k.collider, /*forgetPairs=*/true);
  EXPECT_TRUE(Tick(scene).empty());
  ColliderDesc again;
  again.key = 2;
  again.body = k.body;
  k.collider = scene.AddCollider(again);
  EXPECT_EQ(Tick(scene), (std::vector<std::string>{"enter 1-2"}));
  EXPECT_TRUE(Tick(scene).empty());
}

TEST(BulletScene, SwitchingAKinematicBodyToDynamicKeepsItsOverlaps) {
  BulletScene scene;
  Make(scene, 1, Role::StaticTrigger, {0, 0, 0});
  Thing k = Make(scene, 2, Role::KinematicSolid, {0.2f, 0, 0});
  EXPECT_EQ(Tick(scene), (std::vector<std::string>{"enter 1-2"}));
  BodySettings dynamic;
  dynamic.useGravity = false;
  scene.SetBodySettings(k.body, dynamic);
  EXPECT_TRUE(Tick(scene).empty());
}

// A vehicle's parts and riders overlap one another and travel as one; the touches
// between them stay put however far and however the group turns, until one part
// moves within the group.
TEST(BulletScene, PartsTravellingAsOneKeepTheirTouchesUntilOneMovesWithinTheGroup) {
  BulletScene scene;
  Thing frame = Make(scene, 1, Role::KinematicSolid, {0, 0, 0});
  Thing rider = Make(scene, 2, Role::KinematicTrigger, {0.5f, 0.5f, 0});
  Make(scene, 3, Role::StaticTrigger, {40, 0, 0});
  std::vector<std::string> all;
  for (int i = 0; i <= 200; ++i) {
    const glm::quat turn = glm::angleAxis(0.01f * i, glm::vec3(0, 1, 0));
    const glm::vec3 at{0.2f * i, 0, 0};
    scene.SetBodyPose(frame.body, Pose{at, turn});
    glm::vec3 seat{0.5f, 0.5f, 0};
    if (i >= 150) seat.z = 3.0f;  // the rider is thrown off the frame
    scene.SetBodyPose(rider.body, Pose{at + turn * seat, turn});
    for (auto& e : Tick(scene)) all.push_back(std::to_string(i) + " " + e);
  }
  EXPECT_EQ(all, (std::vector<std::string>{"0 enter 1-2", "150 exit 1-2", "195 enter 1-3"}));

  // A solid re-posed on its body, the body standing still, is a move within the group too.
  // Solids at either end keep the body's bounds over the trigger, so only a fresh look
  // at the pair can tell that the seat left it.
  BulletScene still;
  Thing seat = Make(still, 1, Role::KinematicSolid, {0, 0, 0});
  still.SetColliderPose(seat.collider, Pose{{1.5f, 0, 0}});
  for (ColliderKey key : {3, 4}) {
    ColliderDesc end;
    end.key = key;
    end.body = seat.body;
    end.pose.position = {key == 3 ? 0.0f : 3.0f, 0, 0};
    still.AddCollider(end);
  }
  Make(still, 2, Role::KinematicTrigger, {1.5f, 0.5f, 0});
  EXPECT_EQ(Tick(still), (std::vector<std::string>{"enter 1-2"}));
  EXPECT_TRUE(Tick(still).empty());
  still.SetColliderPose(seat.collider, Pose{{1.5f, 0, 2}});
  EXPECT_EQ(Tick(still), (std::vector<std::string>{"exit 1-2"}));
}

// Riders under a moving carrier are judged as one group when the scene is told who rides
// on whom: every notification and ray hit must be what they would be for the same bodies
// on their own, through moves within the group, a rider let go and a trigger removed.
TEST(BulletScene, TriggersRidingTogetherNotifyAsTheyWouldEachOnTheirOwn) {
  auto play = [](bool grouped) {
    BulletScene scene;
    Thing carrier = Make(scene, 1, Role::KinematicTrigger, {0, 0, 0});
    ColliderDesc floor;
    floor.key = 2;
    floor.body = carrier.body;
    floor.pose.position = {0, -0.8f, 0};
    scene.AddCollider(floor);
    Thing first = Make(scene, 3, Role::KinematicTrigger, {0.6f, 0.3f, 0});
    Thing second = Make(scene, 4, Role::KinematicTrigger, {-0.6f, 0.3f, 0});
    Make(scene, 5, Role::StaticTrigger, {20, 0, 0});
    Make(scene, 6, Role::StaticSolid, {32, 0.3f, 0});
    if (grouped) {
      scene.SetBodyParent(first.body, carrier.body);
      scene.SetBodyParent(second.body, carrier.body);
    }
    std::vector<std::string> log;
    bool firstLetGo = false;
    glm::vec3 lastSeat{0.0f};
    for (int i = 0; i <= 220; ++i) {
      const glm::quat turn = glm::angleAxis(0.002f * i, glm::vec3(0, 1, 0));
      const glm::vec3 at{0.2f * i, 0, 0};
      scene.SetBodyPose(carrier.body, Pose{at, turn});
      // Grouped, the scene is told when a rider sits where it sat on the carrier.
      if (!firstLetGo) scene.SetBodyPose(first.body, Pose{at + turn * glm::vec3(0.6f, 0.3f, 0), turn}, grouped && i > 0);
      glm::vec3 seat{-0.6f, 0.3f, 0};
      if (i >= 60 && i < 80) seat.z = 2.5f;  // moves off its seat and back, within the group
      scene.SetBodyPose(second.body, Pose{at + turn * seat, turn}, grouped && i > 0 && seat == lastSeat);
      lastSeat = seat;
      if (i == 170) {
        BodySettings loose;
        loose.useGravity = false;
        scene.SetBodySettings(first.body, loose);
        firstLetGo = true;
      }
      if (i == 200) scene.RemoveCollider(second.collider, /*forgetPairs=*/true);
      for (auto& e : Tick(scene)) log.push_back(std::to_string(i) + " " + e);
      if (i % 10 == 0) {
        const auto hit = scene.Raycast(at + glm::vec3(0, 5, 0), {0, -1, 0}, 10, /*includeTriggers=*/true);
        log.push_back(std::to_string(i) + " ray " + (hit ? std::to_string(hit->key) : "-"));
      }
    }
    return log;
  };
  const auto alone = play(false);
  EXPECT_EQ(play(true), alone);
  // The run meets what it is meant to: touches inside the group, a move within it, a zone
  // met by the riders and the carrier's own solid, a wall.
  for (const char* expected : {"0 enter 1-3", "60 exit 1-4", "80 enter 1-4", "92 enter 3-5", "95 enter 2-5",
                               "152 enter 3-6", "100 ray 1"}) {
    EXPECT_NE(std::find(alone.begin(), alone.end(), expected), alone.end()) << expected;
  }
}

// A body with triggers only is left where it was by the broadphase; it still pairs
// from where it is once it gets a solid collider.
TEST(BulletScene, ABodyThatGetsItsFirstSolidLaterPairsWhereItIsNow) {
  BulletScene scene;
  const BodyHandle body = scene.AddBody(BodySettings{.kinematic = true, .useGravity = false}, Pose{});
  Make(scene, 1, Role::StaticTrigger, {30, 0, 0});
  for (int i = 0; i <= 30; ++i) {
    scene.SetBodyPose(body, Pose{{float(i), 0, 0}});
    EXPECT_TRUE(Tick(scene).empty());
  }
  ColliderDesc solid;
  solid.key = 2;
  solid.body = body;
  scene.AddCollider(solid);
  EXPECT_EQ(Tick(scene), (std::vector<std::string>{"enter 1-2"}));
}

TEST(BulletScene, FallingBodyHitsTheGroundOnceAndComesToRest) {
  BulletScene scene;
  ColliderDesc ground;
  ground.key = 1;
  ground.shape.halfExtents = {10, 0.5f, 10};
  ground.pose.position = {0, -0.5f, 0};
  scene.AddCollider(ground);
  BodySettings s;
  const BodyHandle box = scene.AddBody(s, Pose{{0, 3, 0}});
  ColliderDesc d;
  d.key = 2;
  d.body = box;
  scene.AddCollider(d);
  int hits = 0;
  for (int i = 0; i < 200; ++i) {
    for (const auto& e : Tick(scene)) {
      EXPECT_EQ(e, "hit 1-2");
      ++hits;
    }
  }
  EXPECT_EQ(hits, 1);
  EXPECT_NEAR(scene.BodyPose(box).position.y, 0.5f, 0.05f);
}

TEST(BulletScene, FrozenAxesStayPut) {
  BulletScene scene;
  BodySettings s;
  s.freezePosition[1] = true;
  s.freezeRotation[0] = s.freezeRotation[2] = true;
  const BodyHandle b = scene.AddBody(s, Pose{{0, 2, 0}});
  ColliderDesc d;
  d.key = 1;
  d.body = b;
  scene.AddCollider(d);
  scene.SetVelocity(b, {1, 5, 0});
  scene.SetAngularVelocity(b, {3, 2, 3});
  for (int i = 0; i < 50; ++i) scene.Step(kTick);
  const Pose p = scene.BodyPose(b);
  EXPECT_NEAR(p.position.y, 2.0f, 1e-4f);
  EXPECT_NEAR(p.position.x, 1.0f, 1e-2f);
  // Only the turn about Y remains: the body's up axis still points up.
  EXPECT_NEAR((p.rotation * glm::vec3(0, 1, 0)).y, 1.0f, 1e-3f);
}

// A kinematic body's velocity comes from how it was moved, whatever it carries, and a body
// let go keeps it (a figure on a moving vehicle goes limp still moving).
TEST(BulletScene, KinematicBodyMovesWithTheVelocityOfItsMoves) {
  for (const bool trigger : {true, false}) {
    const char* what = trigger ? "trigger" : "solid";
    BodySettings s;
    s.kinematic = true;
    s.useGravity = false;
    auto moved = [&](BulletScene& scene) {
      const BodyHandle b = scene.AddBody(s, Pose{});
      ColliderDesc d;
      d.key = 1;
      d.body = b;
      d.trigger = trigger;
      scene.AddCollider(d);
      for (int i = 1; i <= 5; ++i) {
        scene.SetBodyPose(b, Pose{{5.0f * kTick * i, 0, 0}, glm::angleAxis(1.0f * kTick * i, glm::vec3(0, 1, 0))});
        scene.Step(kTick);
      }
      return b;
    };
    BulletScene asked;
    const BodyHandle a = moved(asked);
    EXPECT_NEAR(asked.Velocity(a).x, 5.0f, 1e-3f) << what;
    EXPECT_NEAR(asked.AngularVelocity(a).y, 1.0f, 1e-3f) << what;

    BulletScene letGo;  // nothing asks for the velocity before the body is let go
    const BodyHandle b = moved(letGo);
    s.kinematic = false;
    letGo.SetBodySettings(b, s);
    letGo.Step(kTick);
    EXPECT_NEAR(letGo.BodyPose(b).position.x, 5.0f * kTick * 6, 1e-3f) << what;
  }
}

TEST(BulletScene, CharacterSlidesAlongTheGroundAndIsGrounded) {
  BulletScene scene;
  ColliderDesc ground;
  ground.key = 1;
  ground.shape.halfExtents = {20, 0.5f, 20};
  ground.pose.position = {0, -0.5f, 0};
  scene.AddCollider(ground);
  ColliderDesc mover;
  mover.key = 2;
  mover.movable = true;
  mover.shape = {ShapeKind::Capsule, {}, 0.5f, 2.0f, 1};
  mover.pose.position = {0, 1.2f, 0};
  const ColliderHandle c = scene.AddCollider(mover);
  // Down and forward: the ground stops the fall, the forward part slides on.
  Pose pose = mover.pose;
  MoveResult r = scene.MoveCharacter(c, pose, {0, -1, 2}, 0.01f);
  EXPECT_TRUE(r.below);
  EXPECT_NEAR(r.position.y, 1.0f, 0.03f);
  EXPECT_NEAR(r.position.z, 2.0f, 0.05f);
  pose.position = r.position;
  r = scene.MoveCharacter(c, pose, {0, 0.5f, 0}, 0.01f);
  EXPECT_FALSE(r.below);
  EXPECT_NEAR(r.position.y, pose.position.y + 0.5f, 1e-4f);
}

TEST(BulletScene, RaycastFindsTheNearestSolid) {
  BulletScene scene;
  ColliderDesc trigger;
  trigger.key = 1;
  trigger.trigger = true;
  trigger.pose.position = {0, 0, 3};
  scene.AddCollider(trigger);
  ColliderDesc wall;
  wall.key = 2;
  wall.pose.position = {0, 0, 6};
  scene.AddCollider(wall);
  const auto hit = scene.Raycast({0, 0, 0}, {0, 0, 1}, 100.0f);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->key, 2u);
  EXPECT_NEAR(hit->distance, 5.5f, 1e-3f);
  EXPECT_EQ(scene.Raycast({0, 0, 0}, {0, 0, 1}, 100.0f, true)->key, 1u);
}

// A level of very many static boxes enters the scene in one batch, which builds its trees
// differently from a usual level's: balls dropped on it land on a solid box and fall
// through a trigger box, from the first ticks on and long after.
TEST(BulletScene, BallsMeetTheBoxesOfAHugeBatch) {
  BulletScene scene;
  constexpr int kSide = 110;  // 12,100 boxes, one of them a trigger
  constexpr ColliderKey kTrigger = 5 * kSide + 7;
  for (int i = 0; i < kSide * kSide; ++i) {
    ColliderDesc d;
    d.key = static_cast<ColliderKey>(i);
    d.trigger = d.key == kTrigger;
    d.pose.position = {2.0f * (i % kSide), 0.0f, 2.0f * (i / kSide)};
    scene.AddCollider(d);
  }
  struct Drop {
    int tick;           // when it is dropped
    glm::vec3 at;       // from where
    bool lands;         // on a solid box, else through the trigger
  };
  const Drop drops[] = {{0, {20, 2, 20}, true}, {0, {14, 2, 10}, false}, {200, {40, 2, 60}, true}};
  std::vector<BodyHandle> balls;
  std::vector<std::string> events;
  for (int tick = 0; tick < 320; ++tick) {
    for (std::size_t i = 0; i < std::size(drops); ++i) {
      if (drops[i].tick != tick) continue;
      balls.push_back(scene.AddBody(BodySettings{}, Pose{drops[i].at}));
      ColliderDesc d;
      d.key = 100000 + i;
      d.body = balls.back();
      d.shape.kind = ShapeKind::Sphere;
      d.shape.radius = 0.25f;
      scene.AddCollider(d);
    }
    for (const std::string& e : Tick(scene)) events.push_back(e);
  }
  for (std::size_t i = 0; i < std::size(drops); ++i) {
    SCOPED_TRACE(i);
    const float y = scene.BodyPose(balls[i]).position.y;
    if (drops[i].lands) {
      EXPECT_NEAR(y, 0.75f, 0.05f);
    } else {
      EXPECT_LT(y, -5.0f);
    }
  }
  EXPECT_NE(std::find(events.begin(), events.end(), "enter " + std::to_string(kTrigger) + "-100001"), events.end());
}

}  // namespace
}  // namespace Engine
