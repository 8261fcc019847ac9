/*
 * Gathers per-frame times in memory and writes them as one text table when asked. Each frame runs
 * from one wake-up to the next.
 */
#include "app/FrameTimes.h"

#include <ctime>

#include <fmt/format.h>

namespace App {
namespace {

double ProcessCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

double Ms(FrameTimes::Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

}  // namespace

void FrameTimes::Record(Clock::time_point workDone, Clock::time_point woke) {
  const double cpu = ProcessCpuMs();
  // The first call only sets the starting point. After that, waking at 100 ms, finishing at 110
  // and waking at 116 gives interval 16, work 10.
  if (lastWoke_ != Clock::time_point{})
    frames_.push_back({Ms(woke - lastWoke_), Ms(workDone - lastWoke_), cpu - lastCpuMs_});
  lastWoke_ = woke;
  lastCpuMs_ = cpu;
}

Engine::FileWrite FrameTimes::Write(const std::string& path) const {
  std::string text = "interval_ms work_ms cpu_ms\n";
  for (const Frame& f : frames_) text += fmt::format("{:.3f} {:.3f} {:.3f}\n", f.intervalMs, f.workMs, f.cpuMs);
  return Engine::Files::WriteAtomic(path, text);
}

}  // namespace App
