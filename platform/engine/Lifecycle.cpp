/*
 * Drives behaviours through Awake, OnEnable, Start, the per-frame calls, OnDisable and OnDestroy.
 * Activate queues a behaviour that has not started, RunPendingStarts moves it into the per-frame
 * lists, and Run walks those lists. Callbacks may re-enter this code, so flags are set before each
 * lifecycle callback, and leaving a list only nulls a slot. Compact later closes the holes and
 * must not run inside a walk, because it moves entries.
 */
#include "platform/engine/Lifecycle.h"

#include <algorithm>

#include "platform/engine/Guard.h"
#include "platform/engine/Object.h"
#include "platform/engine/Scheduler.h"

namespace Engine {

namespace {
// Depth-first list of the hierarchy, taken before any callback runs so that
// callbacks which re-parent or add objects cannot disturb the walk.
void Collect(Object& o, std::vector<Ref<Object>>& out) {
  out.emplace_back(&o);
  for (Transform* c : o.transform().children()) Collect(c->gameObject(), out);
}
bool Live(const Object& o) { return !o.isTemplate() && o.activeInHierarchy(); }

constexpr size_t Slot(FrameCallback c) { return static_cast<size_t>(c); }

}  // namespace

void Lifecycle::ActivateHierarchy(Object& object) {
  std::vector<Ref<Object>> objects;
  Collect(object, objects);
  for (auto& ref : objects) {
    Object* o = ref.get();
    if (!o || !Live(*o)) continue;
    // Index walk: a callback may add components to this object.
    for (size_t i = 0; i < o->components().size(); ++i) {
      // An earlier component's callback may have deactivated the object, so this is asked again
      // each time.
      if (!Live(*o)) break;
      if (auto* b = AsBehaviour(o->components()[i].get())) Activate(*b);
    }
  }
}

void Lifecycle::DeactivateHierarchy(Object& object) {
  std::vector<Ref<Object>> objects;
  Collect(object, objects);
  for (auto& ref : objects) {
    Object* o = ref.get();
    // Objects still live, or made live again by an earlier callback, keep their behaviours
    // enabled.
    if (!o || Live(*o)) continue;
    for (size_t i = 0; i < o->components().size(); ++i)
      if (auto* b = AsBehaviour(o->components()[i].get())) Deactivate(*b, true);
  }
}

void Lifecycle::Activate(Behaviour& b) {
  Object& o = b.gameObject();
  if (!Live(o) || o.removed_) return;
  if (!b.awoken_) {
    b.awoken_ = true;
    Guarded(b, "Awake", [&] { b.Awake(); });
    // Awake may have deactivated its own object; OnEnable must not follow then.
    if (!Live(o)) return;
  }
  if (b.enabled_ && !b.enableCalled_) {
    b.enableCalled_ = true;
    // Start runs once, so a behaviour enabled again goes straight back to the per-frame lists.
    if (b.started_) AddLive(b);
    else if (!b.startQueued_) {
      b.startQueued_ = true;
      pendingStarts_.push_back(&b);
    }
    Guarded(b, "OnEnable", [&] { b.OnEnable(); });
  }
}

void Lifecycle::Deactivate(Behaviour& b, bool objectGone) {
  // Comes before the early return, so sequences stop even for a behaviour that is already
  // disabled.
  if (objectGone) scheduler_.StopAll(b);
  if (!b.enableCalled_) return;
  b.enableCalled_ = false;
  RemoveLive(b);
  if (b.startQueued_) {
    b.startQueued_ = false;
    // Nulled, not erased, because RunPendingStarts may be walking this vector by index.
    std::replace(pendingStarts_.begin(), pendingStarts_.end(), &b, static_cast<Behaviour*>(nullptr));
  }
  Guarded(b, "OnDisable", [&] { b.OnDisable(); });
}

void Lifecycle::Remove(Behaviour& b) {
  Deactivate(b, true);
  scheduler_.CancelInvoke(b, {});
  if (b.awoken_) {
    b.awoken_ = false;  // OnDestroy once
    Guarded(b, "OnDestroy", [&] { b.OnDestroy(); });
    // Whatever OnDestroy started on itself cannot outlive it.
    scheduler_.StopAll(b);
    scheduler_.CancelInvoke(b, {});
  }
}

void Lifecycle::RunPendingStarts() {
  // Starts queued by a Start run in this same pass.
  for (size_t i = 0; i < pendingStarts_.size(); ++i) {
    Behaviour* b = pendingStarts_[i];
    if (!b) continue;
    pendingStarts_[i] = nullptr;
    b->startQueued_ = false;
    if (!b->enableCalled_ || b->started_) continue;
    b->started_ = true;
    // Goes live before Start runs, so that a Start which disables its own behaviour finds it in
    // the lists and can take it out.
    AddLive(*b);
    Guarded(*b, "Start", [&] { b->Start(); });
  }
  pendingStarts_.clear();
}

template <class Fn>
void Lifecycle::Walk(FrameCallback which, const char* callback, Fn fn) {
  auto& list = live_[Slot(which)];
  // Behaviours that go live during the walk wait for the next frame.
  const size_t n = list.size();
  // Indexed with a fixed count: additions may reallocate the vector but land beyond n.
  for (size_t i = 0; i < n; ++i) {
    Behaviour* b = list[i];
    if (!b) continue;
    Guarded(*b, callback, [&] { fn(*b); });
    // Its class does not define this callback: the walks pass it by from now on.
    if ((b->inherited_ & FrameCallbackBit(which)) && b->liveIndex_[Slot(which)] >= 0) {
      list[i] = nullptr;
      b->liveIndex_[Slot(which)] = -1;
      holes_ = true;
    }
  }
}

void Lifecycle::Run(FrameCallback which) {
  switch (which) {
    case FrameCallback::FixedUpdate:
      Walk(which, "FixedUpdate", [](Behaviour& b) { b.FixedUpdate(); });
      break;
    case FrameCallback::Update:
      Walk(which, "Update", [](Behaviour& b) { b.Update(); });
      break;
    case FrameCallback::LateUpdate:
      Walk(which, "LateUpdate", [](Behaviour& b) { b.LateUpdate(); });
      break;
  }
}

void Lifecycle::AddLive(Behaviour& b) {
  if (b.live_) return;
  b.live_ = true;
  ++liveCount_;
  for (size_t i = 0; i < kFrameCallbacks; ++i) {
    // Skips callbacks already found to be the inherited default; liveIndex_ stays negative there,
    // which RemoveLive relies on.
    if (b.inherited_ & FrameCallbackBit(static_cast<FrameCallback>(i))) continue;
    b.liveIndex_[i] = static_cast<int32_t>(live_[i].size());
    live_[i].push_back(&b);
  }
}

void Lifecycle::RemoveLive(Behaviour& b) {
  if (!b.live_) return;
  b.live_ = false;
  --liveCount_;
  for (size_t i = 0; i < kFrameCallbacks; ++i) {
    if (b.liveIndex_[i] < 0) continue;
    live_[i][static_cast<size_t>(b.liveIndex_[i])] = nullptr;
    b.liveIndex_[i] = -1;
    holes_ = true;
  }
}

void Lifecycle::Compact() {
  if (!holes_) return;
  for (size_t i = 0; i < kFrameCallbacks; ++i) {
    auto& list = live_[i];
    size_t out = 0;
    for (Behaviour* b : list) {
      if (!b) continue;
      // The stored index must follow the move, or RemoveLive would null another behaviour's slot.
      // For [A, null, B], B's index goes from 2 to 1.
      b->liveIndex_[i] = static_cast<int32_t>(out);
      list[out++] = b;
    }
    list.resize(out);
  }
  holes_ = false;
}

}  // namespace Engine
