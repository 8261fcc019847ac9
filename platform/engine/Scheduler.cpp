/*
 * Runs coroutines and delayed or repeating calls on behalf of behaviours. Both are tasks in one
 * vector: Start runs a routine up to its first wait, Invoke only records a call, and RunDue picks
 * out what is due in the current frame and runs it. A task that ends is only marked dead, and
 * RunDue erases the dead at its end, so indices stay valid while bodies run and add tasks. Task
 * references do not, and are fetched again after a body has run.
 */
#include "platform/engine/Scheduler.h"

#include <algorithm>

#include "platform/engine/Behaviour.h"
#include "platform/engine/FrameClock.h"
#include "platform/engine/Guard.h"
#include "platform/engine/Log.h"
#include "platform/engine/Object.h"

namespace Engine {

// The exception is rethrown only to read its message and goes no further. The coroutine then
// reaches its final suspend point, so Resume sees it as done and wakes its waiters as after a
// normal end.
void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    Debug::LogError(std::string("a timed sequence failed: ") + e.what());
  } catch (...) {
    Debug::LogError("a timed sequence failed");
  }
}

Scheduler::~Scheduler() { Clear(); }

void Scheduler::Clear() {
  for (auto& t : tasks_) Destroy(t);
  tasks_.clear();
}

void Scheduler::Destroy(Task& t) {
  t.dead = true;
  dirty_ = true;
  // A coroutine frame must not be destroyed while its body executes. A routine that stops itself
  // is only marked dead here; Resume destroys the frame once the body has suspended.
  if (t.handle && !t.running) {
    t.handle.destroy();
    t.handle = nullptr;
  }
}

// The body runs at once, before this returns, so the returned id may belong to a sequence that has
// already ended. An empty routine gives an empty Coroutine.
Coroutine Scheduler::Start(Behaviour& owner, Routine routine, std::string name) {
  Routine::Handle h = routine.release();
  if (!h) return {};
  Task t;
  t.id = ++nextId_;
  t.seq = ++nextSeq_;
  t.ownerKey = &owner;
  t.owner = &owner;
  t.name = std::move(name);
  t.isRoutine = true;
  t.handle = h;
  tasks_.push_back(std::move(t));
  uint64_t id = tasks_.back().id;
  Resume(tasks_.size() - 1);
  return Coroutine(id);
}

void Scheduler::Resume(size_t index) {
  Task* t = &tasks_[index];
  Routine::Handle h = t->handle;
  h.promise().wait = {};  // a foreign awaiter counts as one frame
  t->running = true;
  h.resume();
  // The list may have grown (and moved) while the body ran, but nothing is
  // erased outside the end of RunDue, so the index still holds.
  t = &tasks_[index];
  t->running = false;
  if (h.done() || t->dead) {
    Finish(index);
    return;
  }
  Schedule(index);
}

void Scheduler::Schedule(size_t index) {
  Task& t = tasks_[index];
  t.wait = std::move(t.handle.promise().wait);
  // Recording the frame keeps the task from being due again in this one. The base of -1 means the
  // wait has not begun counting, and the new seq makes entries already collected by RunDue stale.
  t.frame = clock_.frameCount();
  t.base = -1;
  t.seq = ++nextSeq_;
}

// Natural ends and stops both come through here, so a stopped sequence also wakes those awaiting
// it. The id is copied first because woken bodies may add tasks and move `t`.
void Scheduler::Finish(size_t index) {
  Task& t = tasks_[index];
  uint64_t id = t.id;
  Destroy(t);
  WakeWaitersOf(id);
}

void Scheduler::WakeWaitersOf(uint64_t id) {
  // Sequences awaiting the one that ended go on at once, like a call returning.
  for (size_t i = 0; i < tasks_.size(); ++i) {
    Task& w = tasks_[i];
    if (w.dead || !w.isRoutine || w.running || w.wait.kind != detail::WaitRequest::Kind::Sequence ||
        w.wait.sequence != id)
      continue;
    if (!w.owner) {
      Destroy(w);
      continue;
    }
    Resume(i);
  }
}

void Scheduler::Stop(Coroutine c) {
  for (size_t i = 0; i < tasks_.size(); ++i)
    if (tasks_[i].id == c.id() && tasks_[i].isRoutine && !tasks_[i].dead) {
      Finish(i);
      return;
    }
}

void Scheduler::StopNamed(const Behaviour& owner, std::string_view name) {
  for (size_t i = 0; i < tasks_.size(); ++i) {
    Task& t = tasks_[i];
    if (t.isRoutine && !t.dead && t.ownerKey == &owner && t.name == name) Finish(i);
  }
}

void Scheduler::StopAll(const Behaviour& owner) {
  for (size_t i = 0; i < tasks_.size(); ++i) {
    Task& t = tasks_[i];
    if (t.isRoutine && !t.dead && t.ownerKey == &owner) Finish(i);
  }
}

bool Scheduler::IsRunning(Coroutine c) const {
  for (auto& t : tasks_)
    if (t.id == c.id() && t.isRoutine) return !t.dead;
  return false;
}

void Scheduler::Invoke(Behaviour& owner, std::string name, Call call, double delay, double rate) {
  Task t;
  t.id = ++nextId_;
  t.seq = ++nextSeq_;
  t.ownerKey = &owner;
  t.owner = &owner;
  t.name = std::move(name);
  t.call = call;
  t.frame = clock_.frameCount();
  // A negative delay counts as 0. Even then the call waits for a later frame, because IsDue
  // rejects tasks recorded in the current one.
  t.due = clock_.time() + std::max(0.0, delay);
  t.rate = rate;
  tasks_.push_back(std::move(t));
}

void Scheduler::CancelInvoke(const Behaviour& owner, std::string_view name) {
  for (auto& t : tasks_)
    if (!t.isRoutine && !t.dead && t.ownerKey == &owner && (name.empty() || t.name == name)) Destroy(t);
}

bool Scheduler::IsInvoking(const Behaviour& owner, std::string_view name) const {
  for (auto& t : tasks_)
    if (!t.isRoutine && !t.dead && t.ownerKey == &owner && (name.empty() || t.name == name)) return true;
  return false;
}

bool Scheduler::IsDue(Task& t, double& dueAt) {
  const int frame = clock_.frameCount();
  if (t.frame >= frame) return false;
  const double now = clock_.frameStartTime();
  if (!t.isRoutine) {
    dueAt = t.due;
    return now + kTimeSlack >= t.due;
  }
  using Kind = detail::WaitRequest::Kind;
  switch (t.wait.kind) {
    case Kind::NextFrame:
      dueAt = now;
      return true;
    case Kind::GameTime:
      // Counting starts at the first check, not at the moment of the wait. A 0.5 s wait begun in
      // frame 10 and first checked in frame 11 at time 2.0 is due at 2.5.
      if (t.base < 0) t.base = now;
      dueAt = t.base + t.wait.seconds;
      return now + kTimeSlack >= dueAt;
    case Kind::RealTime: {
      const double real = clock_.realtime();
      if (t.base < 0) t.base = real;
      dueAt = now;
      return real + kTimeSlack >= t.base + t.wait.seconds;
    }
    case Kind::Until:
      dueAt = now;
      // A missing condition counts as met.
      return !t.wait.until || t.wait.until();
    case Kind::Sequence:
      return false;  // woken by the awaited sequence's end
  }
  return false;
}

void Scheduler::RunDue() {
  // Two passes: game-time items (delayed calls, frames, game waits, conditions),
  // then real-time waits.
  for (int pass = 0; pass < 2; ++pass) {
    dueScratch_.clear();
    for (auto& t : tasks_) {
      if (t.dead) continue;
      bool realTime = t.isRoutine && t.wait.kind == detail::WaitRequest::Kind::RealTime;
      if (realTime != (pass == 1)) continue;
      double dueAt = 0;
      // The index is stored rather than a pointer, since tasks run below may grow the vector and
      // move its elements.
      if (IsDue(t, dueAt)) dueScratch_.push_back({dueAt, t.seq, static_cast<size_t>(&t - tasks_.data())});
    }
    if (dueScratch_.empty()) continue;
    std::sort(dueScratch_.begin(), dueScratch_.end());
    for (const Due& d : dueScratch_) {
      const size_t index = d.index;
      Task* it = &tasks_[index];
      if (it->dead || it->seq != d.seq) continue;  // stopped or rescheduled meanwhile
      if (!it->owner) {  // its behaviour is gone
        Destroy(*it);
        continue;
      }
      if (it->isRoutine) {
        Resume(index);
        continue;
      }
      Behaviour* owner = it->owner.get();
      Call call = it->call;
      const std::string name = it->name;  // the task may move while the call schedules more
      if (it->rate > 0) {
        // The next due time follows from the last one, not from now, so late frames cause no
        // drift: due 1.0 at rate 0.5, run at 1.02, is next due at 1.5. After a long frame, missed
        // calls are made up at one per frame.
        it->due += it->rate;
        it->frame = clock_.frameCount();
        it->seq = ++nextSeq_;
      } else {
        // A one-time call is marked dead before it runs, so IsInvoking no longer counts it during
        // the call and the same name can be scheduled again from there.
        Destroy(*it);
      }
      Guarded(*owner, name.c_str(), [&] { (*call)(*owner); });
    }
  }
  if (dirty_) {
    std::erase_if(tasks_, [](const Task& t) { return t.dead && !t.running; });
    dirty_ = false;
  }
}

}  // namespace Engine
