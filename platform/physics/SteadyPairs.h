#pragma once

// SteadyPairs: skips the narrow phase of a pair whose two shapes have not moved relative to
// each other since it last ran, when neither belongs to a dynamic body.
//
// A vehicle carries dozens of kinematic colliders (its parts, the riders' limbs, its load)
// that overlap one another and travel as one: their contacts stay what they were, yet
// Bullet would rebuild every one of them each tick. A skipped pair keeps its manifolds as
// they stand (nothing refreshes them either), so whether the two touch is exactly what it
// was. Pairs with a dynamic body always run: the solver needs their contact points fresh.
//
// Whole objects are compared, never a compound's children on their own: an object's user
// index 2 counts changes to the layout of its shape (a compound child re-posed), and the
// pair is looked at again when either count moves. A box meeting a trigger box is judged by
// the overlap test of TriggerBoxes.h instead of Bullet's contact generation, as this is where
// every pair's algorithm is made. Private to the physics layer.

#include <memory>
#include <vector>

class btCollisionAlgorithmCreateFunc;
class btCollisionConfiguration;
class btCollisionDispatcher;

namespace Engine {

// How far the relative pose of a pair may drift, in units and in rotation-matrix entries,
// before the pair is looked at again. Measured from where it was last looked at, so drift
// cannot add up.
inline constexpr float kSteadyTolerance = 1e-5f;

class SteadyPairs {
 public:
  // Registers the wrappers with `dispatcher`; both must outlive this.
  SteadyPairs(btCollisionDispatcher& dispatcher, btCollisionConfiguration& configuration);
  ~SteadyPairs();
  SteadyPairs(const SteadyPairs&) = delete;
  SteadyPairs& operator=(const SteadyPairs&) = delete;

  struct CreateFunc;

 private:
  std::vector<std::unique_ptr<CreateFunc>> funcs_;
};

}  // namespace Engine
