// The trigger pairs of boxes are found without Bullet's pipeline: a busy scene of static
// boxes, a carrier with riders travelling as a group, and free movers must report, tick for
// tick, exactly the pairs that a brute-force test of every eligible pair of boxes finds.

#include <map>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include <btBulletCollisionCommon.h>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "platform/physics/BulletScene.h"
#include "platform/physics/TriggerBoxes.h"

namespace Engine {
namespace {

struct Box {
  ColliderKey key = 0;
  ColliderHandle handle = 0;
  BodyHandle body = 0;   // 0: static
  bool trigger = false;
  glm::vec3 half{0.5f};
  Pose pose;             // in the body, or in the world when static
  bool removed = false;
};

btTransform Bt(const Pose& p) {
  return btTransform(btQuaternion(p.rotation.x, p.rotation.y, p.rotation.z, p.rotation.w),
                     btVector3(p.position.x, p.position.y, p.position.z));
}

struct Scene {
  BulletScene physics;
  std::vector<Box> boxes;
  std::map<BodyHandle, Pose> bodyPoses;

  BodyHandle Body(const Pose& at) {
    const BodyHandle b = physics.AddBody(BodySettings{.kinematic = true, .useGravity = false}, at);
    bodyPoses[b] = at;
    return b;
  }
  void Add(BodyHandle body, bool trigger, glm::vec3 half, Pose pose) {
    Box box{static_cast<ColliderKey>(boxes.size() + 1), 0, body, trigger, half, pose};
    ColliderDesc d;
    d.key = box.key;
    d.body = body;
    d.trigger = trigger;
    d.shape.halfExtents = half;
    d.pose = pose;
    box.handle = physics.AddCollider(d);
    boxes.push_back(box);
  }
  void Move(BodyHandle body, const Pose& at) {
    physics.SetBodyPose(body, at);
    bodyPoses[body] = at;
  }

  // Every pair that may notify (a trigger, not both static, not one body's own) and overlaps.
  std::set<std::pair<ColliderKey, ColliderKey>> Expected() const {
    std::set<std::pair<ColliderKey, ColliderKey>> out;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      for (std::size_t j = i + 1; j < boxes.size(); ++j) {
        const Box& a = boxes[i];
        const Box& b = boxes[j];
        if (a.removed || b.removed || !(a.trigger || b.trigger) || (!a.body && !b.body)) continue;
        if (a.body && a.body == b.body) continue;
        if (BoxesOverlap(Shape(a), WorldOf(a), Shape(b), WorldOf(b))) out.insert({a.key, b.key});
      }
    }
    return out;
  }

 private:
  btBoxShape Shape(const Box& b) const {
    btBoxShape shape(btVector3(b.half.x, b.half.y, b.half.z));
    shape.setMargin(std::min(0.04f, 0.5f * std::min({b.half.x, b.half.y, b.half.z})));
    return shape;
  }
  btTransform WorldOf(const Box& b) const {
    return b.body ? Bt(bodyPoses.at(b.body)) * Bt(b.pose) : Bt(b.pose);
  }
};

TEST(BoxTriggerPairs, EveryOverlappingEligiblePairAndNoOtherTouchesEachTick) {
  Scene s;
  std::mt19937 random(7);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  auto turn = [](float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)); };
  // The road: static triggers and solids scattered along x.
  for (int i = 0; i < 60; ++i) {
    const glm::vec3 at{unit(random) * 60.0f - 5.0f, unit(random) * 1.5f, unit(random) * 8.0f - 4.0f};
    const glm::vec3 half{0.2f + unit(random), 0.2f + unit(random), 0.2f + unit(random)};
    s.Add(0, i % 2 == 0, half, Pose{at, turn(unit(random) * 90.0f)});
  }
  // A carrier with a solid bed and riders with trigger limbs, riding as one group.
  const BodyHandle carrier = s.Body(Pose{});
  s.Add(carrier, false, {1.0f, 0.2f, 2.0f}, Pose{{0, 0, 0}});
  s.Add(carrier, true, {1.2f, 0.5f, 2.2f}, Pose{{0, 0.5f, 0}});
  std::vector<BodyHandle> riders;
  for (int i = 0; i < 4; ++i) {
    const BodyHandle rider = s.Body(Pose{});
    s.physics.SetBodyParent(rider, carrier);
    s.Add(rider, true, {0.2f, 0.4f, 0.2f}, Pose{{0, 0.4f, 0}});
    s.Add(rider, true, {0.25f, 0.15f, 0.3f}, Pose{{0, 0.9f, 0.1f}});
    s.Add(rider, false, {0.15f, 0.15f, 0.15f}, Pose{{0, 1.2f, 0}});
    riders.push_back(rider);
  }
  // Free movers crossing the road, each with a solid and a trigger.
  std::vector<BodyHandle> movers;
  for (int i = 0; i < 3; ++i) {
    const BodyHandle mover = s.Body(Pose{});
    s.Add(mover, false, {0.8f, 0.5f, 1.5f}, Pose{});
    s.Add(mover, true, {1.0f, 0.6f, 1.8f}, Pose{{0, 0.1f, 0}});
    movers.push_back(mover);
  }

  std::set<std::pair<ColliderKey, ColliderKey>> touching;
  int pairsSeen = 0;
  for (int tick = 0; tick < 400; ++tick) {
    const float t = static_cast<float>(tick) * 0.02f;
    const Pose carried{{t * 6.0f, 0.3f, 1.5f * std::sin(t)}, turn(20.0f * std::sin(0.7f * t))};
    s.Move(carrier, carried);
    for (std::size_t i = 0; i < riders.size(); ++i) {
      glm::vec3 seat{i % 2 ? 0.5f : -0.5f, 0.2f, i < 2 ? 1.0f : -1.0f};
      if (i == 1 && tick > 100 && tick < 180) seat.y += 0.01f * static_cast<float>(tick - 100);  // stands up
      s.Move(riders[i], Pose{carried.position + carried.rotation * seat, carried.rotation * turn(tick * 0.5f * i)});
    }
    for (std::size_t i = 0; i < movers.size(); ++i) {
      const float phase = t * (0.8f + 0.3f * i) + 2.0f * i;
      s.Move(movers[i], Pose{{10.0f + 15.0f * i + 6.0f * std::sin(phase), 0.4f, 5.0f * std::cos(phase)},
                             turn(57.3f * phase)});
    }
    if (tick == 150) {
      for (Box& b : s.boxes) {
        // A static trigger in the carrier's way and one of a rider's limbs go for good.
        if (b.key == 3 || b.key == 65) {
          s.physics.RemoveCollider(b.handle, /*forgetPairs=*/true);
          b.removed = true;
          std::erase_if(touching, [&](const auto& p) { return p.first == b.key || p.second == b.key; });
        }
      }
    }
    if (tick == 200) {
      // A static solid is put down on the carrier's bed, where the carrier's triggers are.
      Box& dropped = s.boxes[1];
      dropped.pose = Pose{carried.position + glm::vec3(0, 0.5f, 0), carried.rotation};
      s.physics.SetColliderPose(dropped.handle, dropped.pose);
    }
    s.physics.Step(0.02f);
    for (const ContactEvent& e : s.physics.Events()) {
      ASSERT_NE(e.kind, ContactKind::CollisionEnter);
      if (e.kind == ContactKind::TriggerEnter) EXPECT_TRUE(touching.insert({e.a, e.b}).second) << tick;
      else EXPECT_EQ(touching.erase({e.a, e.b}), 1u) << tick;
    }
    const auto expected = s.Expected();
    ASSERT_EQ(touching, expected) << "tick " << tick;
    pairsSeen += static_cast<int>(expected.size());
  }
  // The run is busy enough to mean something.
  EXPECT_GT(pairsSeen, 2000);
}

}  // namespace
}  // namespace Engine
