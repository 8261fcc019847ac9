/*
 * Moves behaviours through their callbacks: activation brings Awake and OnEnable, a queued Start
 * puts a behaviour on the flat per-frame lists, and Run walks those lists. The state flags on a
 * behaviour change before the matching callback runs, so a callback that re-enters these methods
 * finds the bookkeeping done. Leaving a list or the start queue writes null in place instead of
 * erasing, which keeps indices valid under a running walk. Compact closes the list holes later and
 * must not be called from inside a walk.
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
constexpr uint8_t Bit(FrameCallback c) { return static_cast<uint8_t>(1u << Slot(c)); }

// The per-frame callbacks the class of `b` defines. g++ can name the function a
// virtual call on an object would reach; elsewhere every behaviour counts as
// defining all of them, which only costs the calls that do nothing.
uint8_t DefinedFrameCallbacks(Behaviour& b) {
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpmf-conversions"
  using Entry = void (*)(Behaviour*);
  using Callback = void (Behaviour::*)();
  static constexpr std::array<Callback, kFrameCallbacks> kCallbacks = {&Behaviour::FixedUpdate, &Behaviour::Update,
                                                                       &Behaviour::LateUpdate};
  // Taken once from a plain Behaviour, so these are the base entries; an overriding class resolves
  // to a different address.
  static const std::array<Entry, kFrameCallbacks> kDefaults = [] {
    Behaviour plain;
    std::array<Entry, kFrameCallbacks> out{};
    for (size_t i = 0; i < kFrameCallbacks; ++i) out[i] = (Entry)(plain.*kCallbacks[i]);
    return out;
  }();
  uint8_t defined = 0;
  for (size_t i = 0; i < kFrameCallbacks; ++i)
    if ((Entry)(b.*kCallbacks[i]) != kDefaults[i]) defined |= static_cast<uint8_t>(1u << i);
  return defined;
#pragma GCC diagnostic pop
#else
  (void)b;
  return static_cast<uint8_t>((1u << kFrameCallbacks) - 1);
#endif
}

template <class Fn>
void Walk(const std::vector<Behaviour*>& list, const char* callback, Fn fn) {
  // Behaviours that go live during the walk wait for the next frame.
  const size_t n = list.size();
  // Each entry is read afresh by index because a callback may append to the list and move its
  // storage.
  for (size_t i = 0; i < n; ++i)
    if (Behaviour* b = list[i]) Guarded(*b, callback, [&] { fn(*b); });
}
}  // namespace

void Lifecycle::ActivateHierarchy(Object& object) {
  std::vector<Ref<Object>> objects;
  Collect(object, objects);
  for (auto& ref : objects) {
    Object* o = ref.get();
    if (!o || !Live(*o)) continue;
    // Index walk: a callback may add components to this object.
    for (size_t i = 0; i < o->components().size(); ++i) {
      // Checked again per component: a callback that switches the object off stops the remaining
      // ones from waking.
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
    // Objects that are still live are skipped, so the caller must change the active state before
    // calling this.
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
    // Awake may have switched the object off. awoken_ stays set, so a later activation goes
    // straight to OnEnable.
    if (!Live(o)) return;
  }
  if (b.enabled_ && !b.enableCalled_) {
    b.enableCalled_ = true;
    // A behaviour that has had its Start rejoins the lists at once; a new one waits in
    // pendingStarts_.
    if (b.started_) AddLive(b);
    else if (!b.startQueued_) {
      b.startQueued_ = true;
      pendingStarts_.push_back(&b);
    }
    Guarded(b, "OnEnable", [&] { b.OnEnable(); });
  }
}

void Lifecycle::Deactivate(Behaviour& b, bool objectGone) {
  // Comes before the early return so that the sequences of an already disabled behaviour stop too.
  if (objectGone) scheduler_.StopAll(b);
  if (!b.enableCalled_) return;
  b.enableCalled_ = false;
  RemoveLive(b);
  if (b.startQueued_) {
    b.startQueued_ = false;
    // Nulled, not erased, because RunPendingStarts may be stepping through this queue by index.
    std::replace(pendingStarts_.begin(), pendingStarts_.end(), &b, static_cast<Behaviour*>(nullptr));
  }
  Guarded(b, "OnDisable", [&] { b.OnDisable(); });
}

void Lifecycle::Remove(Behaviour& b) {
  Deactivate(b, true);
  scheduler_.CancelInvoke(b, {});
  // A behaviour that never had Awake gets no OnDestroy.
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
    // Joins before Start runs: if Start disables the behaviour, Deactivate finds it on the lists
    // and takes it off. Joining afterwards would leave a disabled behaviour receiving frame calls.
    AddLive(*b);
    Guarded(*b, "Start", [&] { b->Start(); });
  }
  pendingStarts_.clear();
}

void Lifecycle::Run(FrameCallback which) {
  const auto& list = live_[Slot(which)];
  switch (which) {
    case FrameCallback::FixedUpdate:
      Walk(list, "FixedUpdate", [](Behaviour& b) { b.FixedUpdate(); });
      break;
    case FrameCallback::Update:
      Walk(list, "Update", [](Behaviour& b) { b.Update(); });
      break;
    case FrameCallback::LateUpdate:
      Walk(list, "LateUpdate", [](Behaviour& b) { b.LateUpdate(); });
      break;
  }
}

void Lifecycle::AddLive(Behaviour& b) {
  if (b.live_) return;
  b.live_ = true;
  ++liveCount_;
  if (!b.definesKnown_) {
    b.defines_ = DefinedFrameCallbacks(b);
    b.definesKnown_ = true;
  }
  for (size_t i = 0; i < kFrameCallbacks; ++i) {
    if (!(b.defines_ & Bit(static_cast<FrameCallback>(i)))) continue;
    // The index is the size before the push, so on a list of 5 the newcomer gets 5. RemoveLive
    // uses it to clear the entry without a search.
    b.liveIndex_[i] = static_cast<int32_t>(live_[i].size());
    live_[i].push_back(&b);
  }
}

void Lifecycle::RemoveLive(Behaviour& b) {
  if (!b.live_) return;
  b.live_ = false;
  --liveCount_;
  for (size_t i = 0; i < kFrameCallbacks; ++i) {
    // A negative index means the behaviour is not on this list.
    if (b.liveIndex_[i] < 0) continue;
    live_[i][static_cast<size_t>(b.liveIndex_[i])] = nullptr;
    b.liveIndex_[i] = -1;
    holes_ = true;
  }
}

// Keeps the order while closing gaps: [A, null, C] becomes [A, C], and C's stored index goes from
// 2 to 1. The write position never overtakes the read position, so no unread entry is lost.
void Lifecycle::Compact() {
  if (!holes_) return;
  for (size_t i = 0; i < kFrameCallbacks; ++i) {
    auto& list = live_[i];
    size_t out = 0;
    for (Behaviour* b : list) {
      if (!b) continue;
      b->liveIndex_[i] = static_cast<int32_t>(out);
      list[out++] = b;
    }
    list.resize(out);
  }
  holes_ = false;
}

}  // namespace Engine
