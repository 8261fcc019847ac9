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
}  // namespace

void Lifecycle::ActivateHierarchy(Object& object) {
  std::vector<Ref<Object>> objects;
  Collect(object, objects);
  for (auto& ref : objects) {
    Object* o = ref.get();
    if (!o || !Live(*o)) continue;
    // Index walk: a callback may add components to this object.
    for (size_t i = 0; i < o->components().size(); ++i) {
      if (!Live(*o)) break;
      if (auto* b = dynamic_cast<Behaviour*>(o->components()[i].get())) Activate(*b);
    }
  }
}

void Lifecycle::DeactivateHierarchy(Object& object) {
  std::vector<Ref<Object>> objects;
  Collect(object, objects);
  for (auto& ref : objects) {
    Object* o = ref.get();
    if (!o || Live(*o)) continue;
    for (size_t i = 0; i < o->components().size(); ++i)
      if (auto* b = dynamic_cast<Behaviour*>(o->components()[i].get())) Deactivate(*b, true);
  }
}

void Lifecycle::Activate(Behaviour& b) {
  Object& o = b.gameObject();
  if (!Live(o) || o.removed_) return;
  if (!b.awoken_) {
    b.awoken_ = true;
    Guarded(b, "Awake", [&] { b.Awake(); });
    if (!Live(o)) return;
  }
  if (b.enabled_ && !b.enableCalled_) {
    b.enableCalled_ = true;
    if (b.started_) AddLive(b);
    else if (!b.startQueued_) {
      b.startQueued_ = true;
      pendingStarts_.push_back(&b);
    }
    Guarded(b, "OnEnable", [&] { b.OnEnable(); });
  }
}

void Lifecycle::Deactivate(Behaviour& b, bool objectGone) {
  if (objectGone) scheduler_.StopAll(b);
  if (!b.enableCalled_) return;
  b.enableCalled_ = false;
  RemoveLive(b);
  if (b.startQueued_) {
    b.startQueued_ = false;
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
    AddLive(*b);
    Guarded(*b, "Start", [&] { b->Start(); });
  }
  pendingStarts_.clear();
}

void Lifecycle::AddLive(Behaviour& b) {
  if (b.liveIndex_ >= 0) return;
  b.liveIndex_ = static_cast<int32_t>(live_.size());
  live_.push_back(&b);
}

void Lifecycle::RemoveLive(Behaviour& b) {
  if (b.liveIndex_ < 0) return;
  live_[static_cast<size_t>(b.liveIndex_)] = nullptr;
  b.liveIndex_ = -1;
  ++holes_;
}

void Lifecycle::Compact() {
  if (holes_ == 0) return;
  size_t out = 0;
  for (Behaviour* b : live_) {
    if (!b) continue;
    b->liveIndex_ = static_cast<int32_t>(out);
    live_[out++] = b;
  }
  live_.resize(out);
  holes_ = 0;
}

}  // namespace Engine
