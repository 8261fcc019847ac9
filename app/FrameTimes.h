#pragma once
// `--frame-times FILE`: one line per frame of a window run, for benchmarks.
// Columns (milliseconds): the frame's whole interval as shown (work and the
// pacing wait), the part spent working, and the CPU time the whole process
// (every thread, the software renderer's too) used in that interval. The
// first frame (the level's load) is left out.

#include <chrono>
#include <string>
#include <vector>

#include "platform/engine/Files.h"

namespace App {

class FrameTimes {
 public:
  using Clock = std::chrono::steady_clock;
  /// Called once per frame: `workDone` when the frame's work ended, `woke`
  /// when the pacing wait after it ended.
  void Record(Clock::time_point workDone, Clock::time_point woke);
  /// Writes the lines to `path`; the reason when it cannot be written.
  Engine::FileWrite Write(const std::string& path) const;

 private:
  struct Frame {
    double intervalMs, workMs, cpuMs;
  };
  std::vector<Frame> frames_;
  Clock::time_point lastWoke_{};
  double lastCpuMs_ = 0;
};

}  // namespace App
