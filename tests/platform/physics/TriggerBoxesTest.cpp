/*
 * Compares the overlap answer of the trigger box algorithm with a second answer worked out by
 * Bullet's own box-box detector. Each case places two boxes, then asks both sides: TriggerSees
 * runs the algorithm as a dispatcher would and looks for a contact below zero, while
 * BulletDistance collects the deepest point the detector reports. A distance of exactly zero
 * counts as not overlapping on both sides. Hand-made poses cover the edges, and random pairs cover
 * the rest.
 */
#include "platform/physics/TriggerBoxes.h"

#include <cmath>
#include <random>

#include <btBulletCollisionCommon.h>
#include <BulletCollision/CollisionDispatch/btBoxBoxDetector.h>
#include <gtest/gtest.h>

namespace Engine {
namespace {

// The object keeps a pointer to the shape beside it, so a Placed must stay where it was built; the
// helpers take it by reference.
struct Placed {
  btBoxShape shape;
  btCollisionObject object;
  Placed(btVector3 half, const btTransform& at, bool trigger) : shape(half) {
    object.setCollisionShape(&shape);
    object.setWorldTransform(at);
    if (trigger) object.setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
  }
};

// Bullet's own box-box contact generation: the boxes overlap when it finds a point inside.
struct Deepest : btDiscreteCollisionDetectorInterface::Result {
  // Starts huge, so a pair for which the detector adds no point reads as apart. Penetration comes
  // in as a negative depth, and the minimum keeps the deepest.
  btScalar distance = BT_LARGE_FLOAT;
  void setShapeIdentifiersA(int, int) override {}
  void setShapeIdentifiersB(int, int) override {}
  void addContactPoint(const btVector3&, const btVector3&, btScalar depth) override {
    distance = std::min(distance, depth);
  }
};

btScalar BulletDistance(Placed& a, Placed& b) {
  btBoxBoxDetector detector(&a.shape, &b.shape);
  btDiscreteCollisionDetectorInterface::ClosestPointInput input;
  input.m_transformA = a.object.getWorldTransform();
  input.m_transformB = b.object.getWorldTransform();
  Deepest result;
  detector.getClosestPoints(input, result, nullptr);
  return result.distance;
}

bool TriggerSees(Placed& a, Placed& b) {
  // Shared by all calls; the configuration is declared first because the dispatcher is built on it
  // and must be destroyed before it.
  static btDefaultCollisionConfiguration configuration;
  static btCollisionDispatcher dispatcher(&configuration);
  btCollisionObjectWrapper w0(nullptr, &a.shape, &a.object, a.object.getWorldTransform(), -1, -1);
  btCollisionObjectWrapper w1(nullptr, &b.shape, &b.object, b.object.getWorldTransform(), -1, -1);
  EXPECT_TRUE(IsTriggerBoxPair(&w0, &w1));
  btCollisionAlgorithmConstructionInfo ci(&dispatcher, 0);
  btCollisionAlgorithm* algorithm = NewTriggerBoxAlgorithm(ci, &w0, &w1);
  btManifoldResult result(&w0, &w1);
  algorithm->processCollision(&w0, &w1, btDispatcherInfo(), &result);
  btManifoldArray manifolds;
  algorithm->getAllContactManifolds(manifolds);
  bool inside = false;
  for (int m = 0; m < manifolds.size(); ++m)
    for (int p = 0; p < manifolds[m]->getNumContacts(); ++p) inside |= manifolds[m]->getContactPoint(p).getDistance() < 0;
  // The algorithm lives in memory handed out by the dispatcher, so the destructor is called by
  // hand and the memory given back separately. The contacts must be read before this.
  algorithm->~btCollisionAlgorithm();
  dispatcher.freeCollisionAlgorithm(algorithm);
  return inside;
}

btTransform At(btVector3 position, btVector3 axis = {0, 1, 0}, btScalar degrees = 0) {
  return btTransform(btQuaternion(axis.normalized(), degrees * SIMD_PI / 180), position);
}

TEST(TriggerBoxes, CasesAtTheEdge) {
  struct Case {
    const char* name;
    btTransform other;
    bool overlaps;
  };
  const btVector3 unit(0.5f, 0.5f, 0.5f);
  // A box turned 45 degrees about Z reaches 0.5 * sqrt(2) = 0.707 along X. At 1.15 its corner is
  // at 0.443, inside the face at 0.5; at 1.25 it is at 0.543, short of it. On the diagonal the
  // centres are 1.414 apart, more than corner plus face, 0.707 + 0.5 = 1.207.
  const Case cases[] = {
      {"faces apart", At({1.2f, 0, 0}), false},
      {"faces touching", At({1.0f, 0, 0}), false},
      {"faces a little inside", At({0.99f, 0, 0}), true},
      {"one inside the other", At({0.1f, 0.1f, 0}), true},
      // Turned an eighth about Z on the diagonal: the bounds overlap, the boxes do not.
      {"turned, face past corner", At({1.0f, 1.0f, 0.0f}, {0, 0, 1}, 45), false},
      {"turned, corner into face", At({1.15f, 0, 0}, {0, 0, 1}, 45), true},
      {"turned, corner short of face", At({1.25f, 0, 0}, {0, 0, 1}, 45), false},
  };
  for (const Case& c : cases) {
    Placed trigger(unit, At({0, 0, 0}), true);
    Placed other(unit, c.other, false);
    EXPECT_EQ(TriggerSees(trigger, other), c.overlaps) << c.name;
    EXPECT_EQ(BulletDistance(trigger, other) < 0, c.overlaps) << c.name << " (Bullet's own answer)";
  }
}

TEST(TriggerBoxes, AgreesWithBulletsContactsOnRandomPairs) {
  // The fixed seed repeats the same pairs on each run, so a reported pair number can be found
  // again.
  std::mt19937 random(7);
  std::uniform_real_distribution<float> size(0.05f, 2.0f), offset(-2.5f, 2.5f), unit(-1.0f, 1.0f), angle(0, 360);
  int overlapping = 0;
  for (int i = 0; i < 3000; ++i) {
    // Adding 1.1 keeps one component at 0.1 or more, so the axis never has zero length when At
    // normalizes it.
    const btVector3 axisA(unit(random), unit(random) + 1.1f, unit(random));
    const btVector3 axisB(unit(random) + 1.1f, unit(random), unit(random));
    Placed a({size(random), size(random), size(random)}, At({0, 0, 0}, axisA, angle(random)), true);
    Placed b({size(random), size(random), size(random)},
             At({offset(random), offset(random), offset(random)}, axisB, angle(random)), false);
    const btScalar bullet = BulletDistance(a, b);
    // Right at touching the two may round either way.
    if (std::abs(bullet) < 1e-4f) continue;
    const bool expected = bullet < 0;
    overlapping += expected;
    ASSERT_EQ(TriggerSees(a, b), expected) << "pair " << i << ", Bullet's distance " << bullet;
  }
  EXPECT_GT(overlapping, 300);  // the sample is not all misses
}

}  // namespace
}  // namespace Engine
