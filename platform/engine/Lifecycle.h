#pragma once
// The callback bookkeeping of one world: which behaviours get per-frame calls,
// which still wait for Start, and the activation and removal walks.
//
// The per-frame list is flat: a behaviour enters it after Start and leaves it
// when disabled or deactivated. A behaviour that leaves during a walk leaves a
// hole (skipped, compacted at the end of the frame), and one that enters during
// a walk is first called in the next frame, so no list changes under a walk.

#include <cstddef>
#include <vector>

#include "platform/engine/Guard.h"

namespace Engine {

class Behaviour;
class Object;
class Scheduler;

class Lifecycle {
 public:
  explicit Lifecycle(Scheduler& scheduler) : scheduler_(scheduler) {}

  /// Runs Awake/OnEnable for `object` and its descendants that are now active
  /// in a loaded scene, per behaviour in turn, objects depth first.
  void ActivateHierarchy(Object& object);
  /// Runs OnDisable (and stops timed sequences) for behaviours of `object` and
  /// its descendants that were active and are no longer.
  void DeactivateHierarchy(Object& object);
  /// Awake (if due) and OnEnable of one behaviour whose object is live and active.
  void Activate(Behaviour& b);
  /// OnDisable of one behaviour; `objectGone` also stops its timed sequences.
  void Deactivate(Behaviour& b, bool objectGone);
  /// Final callbacks before removal: OnDisable then OnDestroy.
  void Remove(Behaviour& b);

  /// Runs every pending Start, including ones queued while doing so.
  void RunPendingStarts();
  /// Calls `fn` on every behaviour in the per-frame list at the time of the
  /// call; a failure thrown by one is logged under `callback` and the walk goes on.
  template <class Fn>
  void ForEachLive(const char* callback, Fn&& fn) {
    const size_t n = live_.size();
    for (size_t i = 0; i < n; ++i)
      if (Behaviour* b = live_[i]) Guarded(*b, callback, [&] { fn(*b); });
  }
  /// Closes the holes of the per-frame list.
  void Compact();
  size_t liveCount() const { return live_.size() - holes_; }

 private:
  void AddLive(Behaviour& b);
  void RemoveLive(Behaviour& b);
  Scheduler& scheduler_;
  std::vector<Behaviour*> live_;
  size_t holes_ = 0;
  std::vector<Behaviour*> pendingStarts_;
};

}  // namespace Engine
