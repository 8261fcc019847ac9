#include "app/Runner.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <memory>
#include <optional>
#include <thread>

#include "platform/engine/Application.h"
#include "platform/engine/Printable.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SceneRequests.h"

namespace App {

namespace {
// Only a flag is set here (a lock-free atomic store is safe in a signal
// handler); the frame loop sees it and ends the run the way a quit does.
std::atomic<bool> gInterrupted{false};
static_assert(std::atomic<bool>::is_always_lock_free);
void OnSignal(int) { gInterrupted = true; }

void CatchEndSignals() {
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) ::sigaction(signal, &action, nullptr);
}

const char* OutcomeWord(Engine::RunOutcome o) {
  switch (o) {
    case Engine::RunOutcome::Success: return "success";
    case Engine::RunOutcome::Failure: return "failure";
    case Engine::RunOutcome::Running: return "running";
  }
  return "running";
}
}  // namespace

bool Runner::Interrupted() { return gInterrupted; }

bool Runner::BudgetSpent(const Engine::World& world, int frames) const {
  if (settings_.frames && frames >= *settings_.frames) return true;
  // The budget is the run's own time, which a pause (game time standing still) does not stop.
  const double ran = world.clock().unscaledTime() + world.clock().unscaledDeltaTime();
  if (settings_.seconds && ran + 1e-9 >= *settings_.seconds) return true;
  return false;
}

Runner::~Runner() = default;

int Runner::Run() {
  if (Start())
    while (Frame()) {
    }
  return Finish();
}

bool Runner::Start() {
  // Ctrl-C, a kill or a closed terminal ends the run like a quit: what is not
  // saved yet is written, the outcome line printed.
  CatchEndSignals();
  Engine::WorldConfig config;
  config.contentDir = settings_.contentDir;
  config.dataDir = settings_.dataDir;
  config.seed = settings_.seed;
  config.headless = settings_.headless;
  for (auto& m : modules_) m->Configure(config, settings_);

  world_ = std::make_unique<Engine::World>(config);
  Engine::World& world = *world_;
  for (auto& m : modules_) m->Attach(world, settings_);
  bool started = false;
  for (auto& m : modules_)
    if (!started) started = m->StartFirstScene(world, settings_);
  if (!started) Engine::SceneManager::LoadScene(settings_.level);

  frameTime_ = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(config.frameTime));
  next_ = last_ = Clock::now();
  return !BudgetSpent(world, 0);
}

bool Runner::Frame() {
  Engine::World& world = *world_;
  if (settings_.realTime && !settings_.headless) {
    auto now = Clock::now();
    world.Step(std::chrono::duration<double>(now - last_).count());
    last_ = now;
  } else {
    world.Step();
  }
  ++frames_;
  if (world.Get<Engine::SceneRequests>().failures() > 0) {
    loadFailed_ = true;
    return false;
  }
  if (world.quitRequested() || gInterrupted) return false;
  bool keep = true;
  for (auto& m : modules_) keep = m->KeepRunning(world, settings_) && keep;
  if (!keep || BudgetSpent(world, frames_)) return false;
  if (settings_.realTime && settings_.headless) {
    next_ += frameTime_;
    std::this_thread::sleep_until(next_);
  }
  return true;
}

int Runner::Finish() {
  Engine::World& world = *world_;
  for (auto& m : modules_) m->Finish(world, settings_);
  Engine::Scene active = Engine::SceneManager::GetActiveScene();
  int level = active.buildIndex();
  std::string scene = active.name();
  for (auto& m : modules_) {
    if (auto played = m->Played(settings_)) {
      level = played->level;
      scene = std::move(played->scene);
    }
  }
  Engine::RunOutcome outcome = Engine::Application::outcome();
  const bool levelUnbuilt = Engine::Application::levelUnbuilt();
  double seconds = world.clock().elapsedAtFrameEnd();
  world.Shutdown();
  // Gone, with anything its teardown logs, before the outcome line.
  world_.reset();
  if (loadFailed_) return 1;
  // The outcome line is the last on standard output.
  std::printf("outcome: %s level=%d scene=%s frames=%d seconds=%.3f\n", OutcomeWord(outcome), level,
              Engine::Printable(scene).c_str(), frames_, seconds);
  std::fflush(stdout);
  return levelUnbuilt ? 1 : 0;
}

}  // namespace App
