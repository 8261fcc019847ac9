#pragma once
// The callback bookkeeping of one world: which behaviours get per-frame calls,
// which still wait for Start, and the activation and removal walks.
//
// The per-frame lists are flat: a behaviour enters them after Start and leaves
// them when disabled or deactivated. A behaviour that leaves during a walk leaves
// a hole (skipped, compacted at the end of the frame), and one that enters during
// a walk is first called in the next frame, so no list changes under a walk.
// Each per-frame callback has its own list, holding only the behaviours whose
// class defines that callback: walking past one whose call would do nothing
// still costs a memory fetch and a call per behaviour and walk. Which ones do
// is learnt from the first call: the do-nothing default says it was reached.

#include <array>
#include <cstddef>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Guard.h"

namespace Engine {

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
  /// Calls `which` on every behaviour getting it at the time of the call, in
  /// the order they went live; a failure thrown by one is logged under the
  /// callback's name and the walk goes on.
  void Run(FrameCallback which);
  /// Closes the holes of the per-frame lists.
  void Compact();
  /// Behaviours getting the per-frame callbacks.
  size_t liveCount() const { return liveCount_; }
  /// Length of one per-frame callback's walk (holes included until Compact).
  size_t walkLength(FrameCallback which) const { return live_[static_cast<size_t>(which)].size(); }

 private:
  template <class Fn>
  void Walk(FrameCallback which, const char* callback, Fn fn);
  void AddLive(Behaviour& b);
  void RemoveLive(Behaviour& b);
  Scheduler& scheduler_;
  std::array<std::vector<Behaviour*>, kFrameCallbacks> live_;
  size_t liveCount_ = 0;
  bool holes_ = false;
  std::vector<Behaviour*> pendingStarts_;
};

}  // namespace Engine
