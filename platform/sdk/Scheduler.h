#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/sdk/Host.h"

namespace Sdk {

/// Runs the stand-ins' delayed work (load latencies, readiness delays,
/// callbacks) on the main thread, from Tick, once per frame. Callbacks never
/// run inside the call that asked for them, so a caller is never re-entered.
class Scheduler {
public:
  using TaskId = std::uint64_t;

  explicit Scheduler(const Host& host) : _host(host) {}

  /// Runs `action` at the first Tick at least `delay` real seconds from now
  /// (a delay <= 0 means the next Tick). Returns an id for Cancel.
  TaskId After(double delay, std::function<void()> action);
  /// Forgets a task that has not run yet; unknown ids are ignored.
  void Cancel(TaskId id);
  /// Runs the tasks that are due, earliest first, ties in the order they were
  /// asked for. Tasks added while ticking run at a later Tick.
  void Tick();
  /// Tasks waiting to run.
  std::size_t pending() const { return _tasks.size(); }

private:
  struct Task {
    TaskId id;
    double due;
    std::function<void()> action;
  };
  const Host& _host;
  std::vector<Task> _tasks;
  TaskId _nextId = 1;
};

}  // namespace Sdk
