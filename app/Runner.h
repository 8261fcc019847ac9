#pragma once
// Runs the program once its command line is read: makes the world, lets the
// modules attach, starts the first scene, steps frames until a budget, a quit
// or a module ends the run, and prints the outcome line:
//
//   outcome: running level=0 scene=Start frames=120 seconds=2.000
//
// Headless runs step a fixed 1/60 s per frame as fast as they can; runs with
// a window (or without a window backend) are paced in real time.

#include <chrono>
#include <memory>
#include <vector>

#include "app/AppModule.h"
#include "app/RunSettings.h"

namespace App {

class Runner {
 public:
  Runner(RunSettings settings, std::vector<std::unique_ptr<AppModule>>& modules)
      : settings_(std::move(settings)), modules_(modules) {}
  ~Runner();
  /// The process exit code: 0 after a run, 1 when a scene failed to load.
  int Run();

  // The same run a frame at a time, for a loop that the browser drives:
  // Start(), then while it or the last Frame() said so, Frame(); then Finish()
  // for the exit code. The frame that spends the budget is the last one
  // stepped and drawn.
  /// Makes the world and starts the first scene; false when the budget allows no frame.
  bool Start();
  /// Steps one frame; false once the run is over.
  bool Frame();
  /// Ends the run (prints the outcome line) and gives the exit code.
  int Finish();
  /// True once the process was asked to stop (SIGINT, SIGTERM): a run ends at
  /// its next frame, and a caller that runs many should start no more.
  static bool Interrupted();

 private:
  using Clock = std::chrono::steady_clock;
  bool BudgetSpent(const Engine::World& world, int frames) const;
  RunSettings settings_;
  std::vector<std::unique_ptr<AppModule>>& modules_;
  std::unique_ptr<Engine::World> world_;
  Clock::duration frameTime_{};
  Clock::time_point next_, last_;
  int frames_ = 0;
  bool loadFailed_ = false;
};

}  // namespace App
