#pragma once
// Timed sequences and delayed calls of one world.
//
// Everything pending waits for a frame after the one that scheduled it. Once a
// frame's per-frame rules have run, RunDue() takes every item that is due then
// and runs them in the order they became due (ties in the order they were
// scheduled): delayed calls and game-time sequences first, then real-time
// waits. Items scheduled while RunDue() works wait for the next frame.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace Engine {

class Behaviour;
class Component;
class FrameClock;

class Scheduler {
 public:
  explicit Scheduler(const FrameClock& clock) : clock_(clock) {}
  ~Scheduler();

  /// Takes over `routine`, runs it to its first wait and returns its handle.
  Coroutine Start(Behaviour& owner, Routine routine, std::string name = {});
  void Stop(Coroutine c);
  void StopNamed(const Behaviour& owner, std::string_view name);
  void StopAll(const Behaviour& owner);
  bool IsRunning(Coroutine c) const;

  using Call = const std::function<void(Component&)>*;
  /// Schedules `call` of `owner` after `delay` seconds of game time; rate > 0 repeats.
  void Invoke(Behaviour& owner, std::string name, Call call, double delay, double rate);
  void CancelInvoke(const Behaviour& owner, std::string_view name);  // empty name: all
  bool IsInvoking(const Behaviour& owner, std::string_view name) const;  // empty name: any

  /// Runs what is due this frame.
  void RunDue();
  /// Drops everything (world teardown).
  void Clear();
  size_t pendingCount() const { return tasks_.size(); }

 private:
  struct Task {
    uint64_t id = 0;
    uint64_t seq = 0;           // order of scheduling, for ties
    const Behaviour* ownerKey = nullptr;
    Ref<Behaviour> owner;
    std::string name;
    bool isRoutine = false;
    bool dead = false;
    bool running = false;
    // sequences
    Routine::Handle handle;
    detail::WaitRequest wait;
    int frame = 0;              // frame in which the wait began
    double base = -1;           // clock value when the wait's count began; -1 until the next frame
    // delayed calls
    Call call = nullptr;
    double due = 0;
    double rate = 0;
  };
  void Schedule(size_t index);
  bool IsDue(Task& t, double& dueAt);
  void Resume(size_t index);
  void Finish(size_t index);
  void Destroy(Task& t);
  void WakeWaitersOf(uint64_t id);

  const FrameClock& clock_;
  std::vector<Task> tasks_;
  struct Due {
    double at;
    uint64_t seq;
    size_t index;
    bool operator<(const Due& o) const { return at != o.at ? at < o.at : seq < o.seq; }
  };
  std::vector<Due> dueScratch_;  // this frame's due items, reused
  uint64_t nextId_ = 0;
  uint64_t nextSeq_ = 0;
  bool dirty_ = false;
};

}  // namespace Engine
