/*
 * Keeps tasks in an unsorted list; Tick rescans it after each action for the earliest due task,
 * using ids to break ties.
 */
#include "platform/sdk/Scheduler.h"

#include <algorithm>

namespace Sdk {

Scheduler::TaskId Scheduler::After(double delay, std::function<void()> action) {
  const TaskId id = _nextId++;
  _tasks.push_back(Task{id, _host.Now() + std::max(0.0, delay), std::move(action)});
  return id;
}

void Scheduler::Cancel(TaskId id) {
  std::erase_if(_tasks, [id](const Task& task) { return task.id == id; });
}

void Scheduler::Tick() {
  const double now = _host.Now();
  // Holds the next id to be given out: if it is 5, tasks 1 to 4 may run in this Tick.
  const TaskId lastBeforeTick = _nextId;  // work added by a running task waits for the next tick
  for (;;) {
    auto next = _tasks.end();
    for (auto it = _tasks.begin(); it != _tasks.end(); ++it) {
      if (it->due > now || it->id >= lastBeforeTick) continue;
      if (next == _tasks.end() || it->due < next->due || (it->due == next->due && it->id < next->id)) next = it;
    }
    if (next == _tasks.end()) return;
    // Moved out and erased before the call, because the action may itself call After or Cancel and
    // invalidate `next`.
    auto action = std::move(next->action);
    _tasks.erase(next);
    action();
  }
}

}  // namespace Sdk
