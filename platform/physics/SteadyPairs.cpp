/*
 * Puts a wrapper around the collision algorithm Bullet would use for a pair, so that the wrapper
 * can decide on each pass whether the inner one has to run. The constructor replaces the
 * dispatcher's create functions for the listed shape types; these later build the inner algorithm
 * and wrap it when the pair is made. Each wrapper remembers the relative pose and layout counts of
 * its last real run, and that memory lasts as long as the pair's algorithm does.
 */
#include "platform/physics/SteadyPairs.h"

#include <new>

#include <btBulletCollisionCommon.h>

#include "platform/physics/NearTransforms.h"
#include "platform/physics/TriggerBoxes.h"

namespace Engine {
namespace {


class SteadyAlgorithm final : public btCollisionAlgorithm {
 public:
  SteadyAlgorithm(const btCollisionAlgorithmConstructionInfo& ci, btCollisionAlgorithm* inner)
      : btCollisionAlgorithm(ci), inner_(inner) {}

  // The wrapper owns the inner algorithm. It was built in raw memory, so its destructor is called
  // by hand before the memory goes back to the dispatcher.
  ~SteadyAlgorithm() override {
    inner_->~btCollisionAlgorithm();
    m_dispatcher->freeCollisionAlgorithm(inner_);
  }

  void processCollision(const btCollisionObjectWrapper* w0, const btCollisionObjectWrapper* w1,
                        const btDispatcherInfo& info, btManifoldResult* result) override {
    const btCollisionObject* o0 = w0->getCollisionObject();
    const btCollisionObject* o1 = w1->getCollisionObject();
    const btTransform relative = w0->getWorldTransform().inverseTimes(w1->getWorldTransform());
    const int layout0 = o0->getUserIndex2(), layout1 = o1->getUserIndex2();
    // looked_ comes first because lastRelative_ holds nothing usable until one run has finished.
    // Returning here leaves the inner algorithm's manifolds untouched.
    if (looked_ && o0->isStaticOrKinematicObject() && o1->isStaticOrKinematicObject() && layout0 == layout0_ &&
        layout1 == layout1_ && NearTransforms(relative, lastRelative_, kSteadyTolerance))
      return;
    inner_->processCollision(w0, w1, info, result);
    // Recorded only after a real run, never on a skip. A pair sliding 6e-6 units a tick is skipped
    // once, then runs at 1.2e-5, past the tolerance.
    lastRelative_ = relative;
    layout0_ = layout0;
    layout1_ = layout1;
    looked_ = true;
  }

  btScalar calculateTimeOfImpact(btCollisionObject* a, btCollisionObject* b, const btDispatcherInfo& info,
                                 btManifoldResult* result) override {
    return inner_->calculateTimeOfImpact(a, b, info, result);
  }

  // The manifolds belong to the inner algorithm, so a skipped pair still reports its contacts.
  void getAllContactManifolds(btManifoldArray& manifolds) override { inner_->getAllContactManifolds(manifolds); }

 private:
  btCollisionAlgorithm* inner_;
  btTransform lastRelative_;
  int layout0_ = 0, layout1_ = 0;
  bool looked_ = false;
};

}  // namespace

struct SteadyPairs::CreateFunc final : btCollisionAlgorithmCreateFunc {
  explicit CreateFunc(btCollisionAlgorithmCreateFunc* inner) : inner(inner) {}

  btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                 const btCollisionObjectWrapper* w0,
                                                 const btCollisionObjectWrapper* w1) override {
    btCollisionAlgorithm* algorithm = IsTriggerBoxPair(w0, w1) ? NewTriggerBoxAlgorithm(ci, w0, w1)
                                                               : inner->CreateCollisionAlgorithm(ci, w0, w1);
    // A compound's children are judged with their whole object, not one by one.
    const bool child = w0->getCollisionShape() != w0->getCollisionObject()->getCollisionShape() ||
                       w1->getCollisionShape() != w1->getCollisionObject()->getCollisionShape();
    // A child's wrapper carries a different shape from its object's own, and gets the plain
    // algorithm. A null result is passed on too, as there is nothing to wrap.
    if (!algorithm || child) return algorithm;
    // The dispatcher frees whatever it is handed with freeCollisionAlgorithm, which takes
    // memory from its pool or from btAlignedAlloc alike.
    void* memory = btAlignedAlloc(sizeof(SteadyAlgorithm), 16);
    return new (memory) SteadyAlgorithm(ci, algorithm);
  }

  btCollisionAlgorithmCreateFunc* inner;
};

SteadyPairs::SteadyPairs(btCollisionDispatcher& dispatcher, btCollisionConfiguration& configuration) {
  const int shapes[] = {BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE,
                        COMPOUND_SHAPE_PROXYTYPE};
  // Create functions are registered per ordered pair, so box-sphere and sphere-box each need one:
  // 4 x 4 gives 16.
  for (int a : shapes)
    for (int b : shapes) {
      // The inner function comes from the configuration, not from the dispatcher, so it is
      // Bullet's own and not one of these wrappers.
      auto func = std::make_unique<CreateFunc>(configuration.getCollisionAlgorithmCreateFunc(a, b));
      dispatcher.registerCollisionCreateFunc(a, b, func.get());
      // The dispatcher holds only the raw pointer; funcs_ keeps the object alive.
      funcs_.push_back(std::move(func));
    }
}

// Defined here because destroying funcs_ needs the full CreateFunc, which the header only
// declares.
SteadyPairs::~SteadyPairs() = default;

}  // namespace Engine
