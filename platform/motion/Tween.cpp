/*
 * Carries out calls on a tween handle by looking up its state in the world's manager again on each
 * call, since slots move and are reused. The lookup matches owner, index and generation, so a
 * stale handle gets null and the call changes nothing. Setters only write fields, which the
 * manager reads when it next steps the tween, and return the handle so a chain goes on even when
 * the tween is gone.
 */
#include "platform/motion/Tween.h"

#include <algorithm>

#include "platform/engine/World.h"
#include "platform/motion/TweenManager.h"

namespace Engine {

TweenManager* Tween::Manager() const {
  World* world = World::Current();
  // Serials start at 1, so an owner of 0 marks a default handle.
  return world && owner_ ? world->Find<TweenManager>() : nullptr;
}

Tween& Tween::SetEase(Ease ease, float overshoot) {
  TweenManager* manager = Manager();
  TweenManager::State* s = manager ? manager->Find(*this) : nullptr;
  if (s) {
    s->ease = ease;
    s->overshoot = overshoot;
  }
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  TweenManager* manager = Manager();
  TweenManager::State* s = manager ? manager->Find(*this) : nullptr;
  if (s) {
    // Zero becomes one cycle, and -5 is stored as -1, endless.
    s->loops = loops < 0 ? -1 : std::max(loops, 1);
    s->loopType = type;
  }
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  TweenManager* manager = Manager();
  TweenManager::State* s = manager ? manager->Find(*this) : nullptr;
  if (s) s->delay = std::max(seconds, 0.0f);
  return *this;
}

Tween& Tween::SetUpdate(bool realtime) {
  TweenManager* manager = Manager();
  TweenManager::State* s = manager ? manager->Find(*this) : nullptr;
  if (s) s->realtime = realtime;
  return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
  TweenManager* manager = Manager();
  TweenManager::State* s = manager ? manager->Find(*this) : nullptr;
  if (s) s->autoKill = autoKill;
  return *this;
}

Tween& Tween::SetLink(const Trackable& owner) {
  TweenManager* manager = Manager();
  TweenManager::State* s = manager ? manager->Find(*this) : nullptr;
  if (s) {
    // A null link alone could mean never linked or owner gone; this flag tells the manager which.
    s->linked = true;
    s->link = const_cast<Trackable*>(&owner);
  }
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
  TweenManager* manager = Manager();
  TweenManager::State* s = manager ? manager->Find(*this) : nullptr;
  if (s) s->onComplete = std::move(callback);
  return *this;
}

void Tween::Kill(bool complete) {
  TweenManager* manager = Manager();
  TweenManager::State* s = manager ? manager->Find(*this) : nullptr;
  if (!s) return;
  if (complete && !s->finished) {
    manager->Finish(index_);
    // Finishing may free the slot, and the completion callback may create tweens that move the
    // slots, so the old pointer can't be used. A tween still alive here, restarted by its callback
    // or not auto-killed, is freed below.
    s = manager->Find(*this);
    if (!s) return;
  }
  manager->Free(index_);
}

void Tween::Complete() {
  TweenManager* manager = Manager();
  TweenManager::State* s = manager ? manager->Find(*this) : nullptr;
  // A finished tween that was kept alive doesn't run its callback a second time.
  if (s && !s->finished) manager->Finish(index_);
}

void Tween::Pause() {
  TweenManager* manager = Manager();
  TweenManager::State* s = manager ? manager->Find(*this) : nullptr;
  if (s) s->paused = true;
}

void Tween::Play() {
  TweenManager* manager = Manager();
  TweenManager::State* s = manager ? manager->Find(*this) : nullptr;
  if (s) s->paused = false;
}

void Tween::Restart() {
  TweenManager* manager = Manager();
  TweenManager::State* s = manager ? manager->Find(*this) : nullptr;
  if (!s) return;
  // Elapsed time includes the delay, so a tween with a delay of 2 waits two seconds again.
  s->elapsed = 0.0;
  s->finished = false;
  s->paused = false;
  // Back to the start value read the first time; a tween that never started reads it
  // when its delay has passed.
  if (s->started && s->plug.apply) s->plug.apply(Evaluate(s->ease, 0.0f, s->overshoot));
}

bool Tween::IsActive() const {
  TweenManager* manager = Manager();
  return manager && manager->Find(*this);
}

bool Tween::IsPlaying() const {
  TweenManager* manager = Manager();
  const TweenManager::State* s = manager ? manager->Find(*this) : nullptr;
  // A tween still waiting out its delay counts as playing.
  return s && !s->paused && !s->finished;
}

}  // namespace Engine
