#include "platform/physics/TriggerBoxes.h"

#include <algorithm>
#include <cmath>
#include <new>

#include <btBulletCollisionCommon.h>

namespace Engine {
namespace {

// Added to the absolute rotation entries of the edge axes, so that near-parallel edges give
// no false separating axis from their almost-zero cross product. The face axes go without:
// boxes that only touch, face to face, do not overlap.
constexpr btScalar kParallel = btScalar(1e-6);

struct Box {
  btVector3 centre;
  btVector3 axis[3];
  btScalar half[3];
};

Box BoxOf(const btBoxShape* shape, const btTransform& t) {
  const btVector3 h = shape->getHalfExtentsWithMargin();
  Box b;
  b.centre = t.getOrigin();
  for (int i = 0; i < 3; ++i) {
    b.axis[i] = t.getBasis().getColumn(i);
    b.half[i] = h[i];
  }
  return b;
}

// How deep the boxes overlap along the face axis they overlap least on, with that axis
// pointing from b towards a; nothing when some axis separates them (touching is not
// overlapping).
bool Overlap(const Box& a, const Box& b, btScalar& depth, btVector3& normal) {
  btScalar r[3][3], abs[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      r[i][j] = a.axis[i].dot(b.axis[j]);
      abs[i][j] = std::abs(r[i][j]);
    }
  const btVector3 d = b.centre - a.centre;
  const btScalar t[3] = {d.dot(a.axis[0]), d.dot(a.axis[1]), d.dot(a.axis[2])};
  depth = BT_LARGE_FLOAT;
  auto face = [&](btScalar distance, btScalar reach, const btVector3& axis) {
    const btScalar gap = reach - std::abs(distance);
    if (gap <= 0) return false;
    if (gap < depth) {
      depth = gap;
      normal = distance > 0 ? -axis : axis;
    }
    return true;
  };
  for (int i = 0; i < 3; ++i) {
    const btScalar reach = a.half[i] + b.half[0] * abs[i][0] + b.half[1] * abs[i][1] + b.half[2] * abs[i][2];
    if (!face(t[i], reach, a.axis[i])) return false;
  }
  for (int j = 0; j < 3; ++j) {
    const btScalar reach = a.half[0] * abs[0][j] + a.half[1] * abs[1][j] + a.half[2] * abs[2][j] + b.half[j];
    if (!face(t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j], reach, b.axis[j])) return false;
  }
  // The nine axes across one edge of each box.
  for (int i = 0; i < 3; ++i) {
    const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      const btScalar distance = t[i2] * r[i1][j] - t[i1] * r[i2][j];
      const btScalar reach = a.half[i1] * abs[i2][j] + a.half[i2] * abs[i1][j] + b.half[j1] * abs[i][j2] +
                             b.half[j2] * abs[i][j1] +
                             kParallel * (a.half[i1] + a.half[i2] + b.half[j1] + b.half[j2]);
      if (std::abs(distance) >= reach) return false;
    }
  }
  return true;
}

class TriggerBoxAlgorithm final : public btCollisionAlgorithm {
 public:
  TriggerBoxAlgorithm(const btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* w0,
                      const btCollisionObjectWrapper* w1)
      : btCollisionAlgorithm(ci),
        manifold_(ci.m_dispatcher1->getNewManifold(w0->getCollisionObject(), w1->getCollisionObject())) {}

  ~TriggerBoxAlgorithm() override { m_dispatcher->releaseManifold(manifold_); }

  void processCollision(const btCollisionObjectWrapper* w0, const btCollisionObjectWrapper* w1,
                        const btDispatcherInfo&, btManifoldResult* result) override {
    result->setPersistentManifold(manifold_);
    manifold_->clearManifold();
    const Box a = BoxOf(static_cast<const btBoxShape*>(w0->getCollisionShape()), w0->getWorldTransform());
    const Box b = BoxOf(static_cast<const btBoxShape*>(w1->getCollisionShape()), w1->getWorldTransform());
    btScalar depth;
    btVector3 normal;
    if (!Overlap(a, b, depth, normal)) return;
    // The manifold wants the normal on the second box, pointing at the first, and a point on it.
    result->addContactPoint(normal, (a.centre + b.centre) * btScalar(0.5), -depth);
  }

  btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                 btManifoldResult*) override {
    return 1;
  }

  void getAllContactManifolds(btManifoldArray& manifolds) override { manifolds.push_back(manifold_); }

 private:
  btPersistentManifold* manifold_;
};

bool IsTrigger(const btCollisionObjectWrapper* w) {
  return w->getCollisionObject()->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE;
}

}  // namespace

bool BoxesOverlap(const btBoxShape& a, const btTransform& atA, const btBoxShape& b, const btTransform& atB) {
  btScalar depth;
  btVector3 normal;
  return Overlap(BoxOf(&a, atA), BoxOf(&b, atB), depth, normal);
}

bool IsTriggerBoxPair(const btCollisionObjectWrapper* w0, const btCollisionObjectWrapper* w1) {
  return w0->getCollisionShape()->getShapeType() == BOX_SHAPE_PROXYTYPE &&
         w1->getCollisionShape()->getShapeType() == BOX_SHAPE_PROXYTYPE && (IsTrigger(w0) || IsTrigger(w1));
}

btCollisionAlgorithm* NewTriggerBoxAlgorithm(const btCollisionAlgorithmConstructionInfo& ci,
                                             const btCollisionObjectWrapper* w0,
                                             const btCollisionObjectWrapper* w1) {
  void* memory = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(TriggerBoxAlgorithm));
  return new (memory) TriggerBoxAlgorithm(ci, w0, w1);
}

}  // namespace Engine
