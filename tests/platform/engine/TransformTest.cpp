// Placement maths: rotations in the world's convention, parenting, children.
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/World.h"

using namespace Engine;

namespace {

// Compares each component with an absolute tolerance, since sines and cosines leave small rounding
// errors: a quarter turn does not give an exact 0.
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Rotations, EulerAppliesZThenXThenYAboutFixedAxes) {
  // The single-axis cases fix the direction of each turn: y takes forward to right, x takes
  // forward to down, z takes right to up.
  ExpectNear(Euler(0, 90, 0) * kForward, kRight);
  ExpectNear(Euler(90, 0, 0) * kForward, kDown);
  ExpectNear(Euler(0, 0, 90) * kRight, kUp);
  // z first, then x: the right axis turned up by z is then tilted by x.
  ExpectNear(Euler(90, 0, 90) * kRight, Euler(90, 0, 0) * kUp);
  // The nested product spells out the order: forward is first tilted by x, and the result is then
  // turned by y.
  ExpectNear(Euler(30, 60, 0) * kForward, Euler(0, 60, 0) * (Euler(30, 0, 0) * kForward));
}

TEST(Rotations, EulerAnglesRoundTripIntoZeroTo360) {
  for (Vector3 e : {Vector3(10, 20, 30), Vector3(350, 10, 200), Vector3(0, 270, 0), Vector3(45, 0, 315)}) {
    Vector3 back = EulerAngles(Euler(e));
    // Several sets of angles can describe the same rotation, so the directions are compared and
    // not the angles. Forward and up together fix a rotation completely.
    ExpectNear(Euler(back) * kForward, Euler(e) * kForward);
    ExpectNear(Euler(back) * kUp, Euler(e) * kUp);
    for (int i = 0; i < 3; ++i) {
      // 0 is allowed and 360 is not, so -90 comes back as 270, as checked below.
      EXPECT_GE(back[i], 0.0f);
      EXPECT_LT(back[i], 360.0f);
    }
  }
  ExpectNear(EulerAngles(Euler(0, -90, 0)), Vector3(0, 270, 0));
  ExpectNear(LookRotation(kRight) * kForward, kRight);
  ExpectNear(LookRotation(kBack) * kUp, kUp);
}

TEST(Smoothing, CriticallyDampedNeverOvershoots) {
  float v = 0, x = 0;
  for (int i = 0; i < 200; ++i) {
    // v is passed by reference and carries the speed from one call to the next. 200 steps of 1/60
    // s are about 3.3 s, eleven times the smoothing time, enough to settle within 0.001.
    x = SmoothDamp(x, 10, v, 0.3f, 1 / 60.0f);
    ASSERT_LE(x, 10.0f);
  }
  EXPECT_NEAR(x, 10.0f, 1e-3);
  // Fast towards the target: the step would pass it, so it stops there.
  Vector3 vel(100, 0, 0);
  // At 100 units per second a step of 0.1 s would go far beyond the target one unit away. The
  // result is exactly the target, and the speed is cleared so that the next call does not shoot
  // past it.
  Vector3 p = SmoothDamp(Vector3(0), Vector3(1, 0, 0), vel, 0.3f, 0.1f);
  EXPECT_EQ(p, Vector3(1, 0, 0));
  EXPECT_EQ(vel, Vector3(0));
  EXPECT_EQ(MoveTowards(0.0f, 1.0f, 0.25f), 0.25f);
  // A full step would give 1.15, so it is cut at the target.
  EXPECT_EQ(MoveTowards(0.9f, 1.0f, 0.25f), 1.0f);
}

struct TransformTest : ::testing::Test {
  World world;
  Object* parent = Object::Create("Parent");
  Object* child = Object::Create("Child");
  // The parent is moved, turned and doubled in size so that a mix-up of world and local values
  // shows in the numbers. The child stays unparented, as each test attaches it in its own way.
  void SetUp() override {
    parent->transform().setPosition({10, 0, 0});
    parent->transform().setRotation(Euler(0, 90, 0));
    parent->transform().setLocalScale({2, 2, 2});
    child->transform().setPosition({0, 0, 5});
  }
};

TEST_F(TransformTest, SetParentKeepsTheWorldPlacementOrTheLocalValues) {
  // By default the world placement is kept, so the local values must absorb the parent's: the
  // local scale becomes 0.5 for the world scale to stay 1.
  child->transform().SetParent(&parent->transform());
  ExpectNear(child->transform().position(), {0, 0, 5});
  ExpectNear(child->transform().lossyScale(), {1, 1, 1});
  ExpectNear(child->transform().forward(), kForward);
  Object* other = Object::Create("Other");
  other->transform().setLocalPosition({0, 0, 1});
  // With false the local values stay, and the object jumps to wherever the parent puts them.
  other->transform().SetParent(&parent->transform(), false);
  ExpectNear(other->transform().localPosition(), {0, 0, 1});
  ExpectNear(other->transform().position(), {12, 0, 0});  // +Z turned to +X, scaled by 2
  ExpectNear(other->transform().InverseTransformPoint({12, 0, 0}), {0, 0, 0});
}

TEST_F(TransformTest, ChildrenKeepTheirOrderAndAreFoundByPath) {
  child->transform().SetParent(&parent->transform());
  Object* second = Object::Create("Second", &parent->transform());
  Object::Create("Leaf", &second->transform());
  EXPECT_EQ(parent->transform().childCount(), 2);
  EXPECT_EQ(second->transform().GetSiblingIndex(), 1);
  // Moving Second to the front pushes Child from index 0 to 1; the others shift and none is
  // replaced.
  second->transform().SetSiblingIndex(0);
  EXPECT_EQ(parent->transform().GetChild(0), &second->transform());
  EXPECT_EQ(child->transform().GetSiblingIndex(), 1);
  EXPECT_EQ(parent->transform().Find("Second/Leaf")->gameObject().name(), "Leaf");
  EXPECT_EQ(parent->transform().Find("Second/Nope"), nullptr);
  // Transform::Find starts below the transform it is called on, while Object::Find starts at the
  // roots, so its path includes "Parent".
  EXPECT_EQ(Object::Find("Parent/Second/Leaf"), &parent->transform().Find("Second/Leaf")->gameObject());
  EXPECT_TRUE(parent->transform().Find("Second/Leaf")->IsChildOf(parent->transform()));
  // After the reorder above, child 0 is Second, so this puts it back at the end.
  parent->transform().GetChild(0)->SetAsLastSibling();
  EXPECT_EQ(parent->transform().GetChild(1), &second->transform());
}

TEST_F(TransformTest, WorldStampChangesWithTheOwnOrAnAncestorsPlacementOnly) {
  child->transform().SetParent(&parent->transform());
  Object* sibling = Object::Create("Sibling", &parent->transform());
  const Transform& c = child->transform();
  const std::uint64_t first = c.worldStamp();
  // Reading the stamp must not change it, or a caller comparing stamps would see a move on each
  // read.
  EXPECT_EQ(c.worldStamp(), first);
  sibling->transform().setLocalPosition({1, 2, 3});
  EXPECT_EQ(c.worldStamp(), first);
  // Two changes between reads still read as a change.
  parent->transform().setLocalPosition({1, 0, 0});
  parent->transform().setLocalPosition({2, 0, 0});
  const std::uint64_t moved = c.worldStamp();
  EXPECT_NE(moved, first);
  // A scale change counts as well, although the child's position stays the same.
  child->transform().setLocalScale({3, 3, 3});
  EXPECT_NE(c.worldStamp(), moved);
  // Another transform never shows a stamp this one has shown.
  EXPECT_NE(sibling->transform().worldStamp(), moved);
}

// The local matrix and the inverses are kept between changes: whatever changes, by the
// own setters or an ancestor's, each reads as if worked out afresh, to the bit.
TEST_F(TransformTest, KeptMatricesFollowEveryChangeToTheBit) {
  // Compares the raw bytes, so even a difference in the last bit, or between 0 and -0, fails. A
  // tolerance would hide a kept matrix that is only slightly out of date.
  auto same = [](const auto& a, const auto& b) { return std::memcmp(&a, &b, sizeof a) == 0; };
  // Works the local matrix out from nothing: the first three columns are the rotated axes times
  // their scale, the fourth is the position. The arithmetic has to stay as it is, because another
  // order of operations could round differently.
  auto plainLocal = [](const Transform& t) {
    glm::mat3 r = glm::mat3_cast(t.localRotation());
    Matrix4x4 m(1.0f);
    m[0] = Vector4(r[0] * t.localScale().x, 0);
    m[1] = Vector4(r[1] * t.localScale().y, 0);
    m[2] = Vector4(r[2] * t.localScale().z, 0);
    m[3] = Vector4(t.localPosition(), 1);
    return m;
  };
  Transform& p = parent->transform();
  Transform& c = child->transform();
  // Three levels are needed so that a change at the top has to reach the child through a transform
  // that did not change itself.
  Object* top = Object::Create("Top");
  p.SetParent(&top->transform());
  c.SetParent(&p);
  // The fixed seed makes a failure repeat at the same round, and each assertion prints that round.
  std::mt19937 rng(5);
  std::uniform_real_distribution<float> u(-50.0f, 50.0f);
  // Values 4 and 5 both fall to the default case, so about a third of the rounds change nothing
  // above the child and exercise the reuse of kept values.
  std::uniform_int_distribution<int> pick(0, 5);
  for (int i = 0; i < 3000; ++i) {
    switch (pick(rng)) {
      case 0: top->transform().setLocalPosition({u(rng), u(rng), u(rng)}); break;
      case 1: p.setLocalRotation(Euler(u(rng), u(rng), u(rng))); break;
      // u / 100 lies within half a unit of zero, so the scale stays between 0.5 and 1.5. A scale
      // of zero would leave the matrix without an inverse.
      case 2: p.setLocalScale({1.0f + u(rng) / 100.0f, 2.0f, 0.5f}); break;
      case 3: c.setLocalScale({1.0f, 1.0f + u(rng) / 100.0f, 1.0f}); break;
      default: break;  // the parent stays put, as under a container of cars
    }
    const Vector3 at{u(rng), u(rng), u(rng)};
    const Quaternion turn = Euler(u(rng), u(rng), u(rng));
    // The setter takes a world position and has to use the inverse of the parent's current matrix;
    // one kept from an earlier round would put the child in the wrong place.
    c.setPosition(at);
    ASSERT_TRUE(same(c.localPosition(), Vector3(glm::inverse(p.localToWorldMatrix()) * Vector4(at, 1.0f)))) << i;
    c.setRotation(turn);
    ASSERT_TRUE(same(c.localRotation(), glm::normalize(glm::inverse(p.rotation()) * turn))) << i;
    ASSERT_TRUE(same(p.worldToLocalMatrix(), glm::inverse(p.localToWorldMatrix()))) << i;
    ASSERT_TRUE(same(p.InverseTransformDirection(at), glm::inverse(p.rotation()) * at)) << i;
    // Both setters above have just changed the child, so its own kept matrix must be fresh here,
    // even in rounds where the switch did nothing.
    ASSERT_TRUE(same(c.localMatrix(), plainLocal(c))) << i;
    ASSERT_TRUE(same(c.localToWorldMatrix(), p.localToWorldMatrix() * plainLocal(c))) << i;
  }
}

TEST_F(TransformTest, ParentingUnderADescendantIsRefused) {
  child->transform().SetParent(&parent->transform());
  // Would close a loop between the two. The call leaves both links as they were: the parent stays
  // a root and the child stays attached.
  parent->transform().SetParent(&child->transform());
  EXPECT_EQ(parent->transform().parent(), nullptr);
  EXPECT_EQ(child->transform().parent(), &parent->transform());
}

TEST_F(TransformTest, TranslateAndRotateUseTheOwnAxesByDefault) {
  // The own +Z points along world +X after the quarter turn in SetUp. The move is one unit, from
  // 10 to 11, so the scale of 2 does not stretch it.
  parent->transform().Translate({0, 0, 1});
  ExpectNear(parent->transform().position(), {11, 0, 0});
  parent->transform().Translate({0, 0, 1}, Space::World);
  ExpectNear(parent->transform().position(), {11, 0, 1});
  // Adds to the 90 degrees already there, so forward is turned by 180 in total and points back.
  parent->transform().Rotate({0, 90, 0});
  ExpectNear(parent->transform().forward(), kBack);
  // The target is straight ahead along world +Z from (11, 0, 1).
  parent->transform().LookAt(Vector3(11, 0, 10));
  ExpectNear(parent->transform().forward(), kForward);
}

TEST_F(TransformTest, DeactivatingAParentDeactivatesTheHierarchyOnly) {
  child->transform().SetParent(&parent->transform());
  parent->SetActive(false);
  // The child's own flag is untouched; only the combined state changes. That is why activating the
  // parent again is enough to bring the child back.
  EXPECT_TRUE(child->activeSelf());
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_EQ(Object::Find("Child"), nullptr);
  // The search includes the object it is called on, but an inactive object is skipped. Passing
  // true lifts that, and the parent's own transform is then the first match.
  EXPECT_EQ(parent->GetComponentInChildren<Transform>(), nullptr);
  EXPECT_EQ(parent->GetComponentInChildren<Transform>(true), &parent->transform());
  parent->SetActive(true);
  EXPECT_EQ(Object::Find("Child"), child);
}

}  // namespace
