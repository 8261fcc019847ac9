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

int Runner::Run() {
  // Ctrl-C, a kill or a closed terminal ends the run like a quit: what is not
  // saved yet is written, the outcome line printed.
  CatchEndSignals();
  Engine::WorldConfig config;
  config.contentDir = settings_.contentDir;
  config.dataDir = settings_.dataDir;
  config.seed = settings_.seed;
  config.headless = settings_.headless;
  for (auto& m : modules_) m->Configure(config, settings_);

  // Held so that it is gone, with anything its teardown logs, before the outcome line.
  std::optional<Engine::World> held(std::in_place, config);
  Engine::World& world = *held;
  for (auto& m : modules_) m->Attach(world, settings_);
  bool started = false;
  for (auto& m : modules_)
    if (!started) started = m->StartFirstScene(world, settings_);
  if (!started) Engine::SceneManager::LoadScene(settings_.level);


  using Clock = std::chrono::steady_clock;
  const auto frameTime = std::chrono::duration<double>(config.frameTime);
  auto next = Clock::now();
  auto last = Clock::now();
  int frames = 0;
  bool loadFailed = false;
  auto& requests = world.Get<Engine::SceneRequests>();
  while (!BudgetSpent(world, frames)) {
    if (settings_.realTime && !settings_.headless) {
      auto now = Clock::now();
      world.Step(std::chrono::duration<double>(now - last).count());
      last = now;
    } else {
      world.Step();
    }
    ++frames;
    if (requests.failures() > 0) {
      loadFailed = true;
      break;
    }
    if (world.quitRequested() || gInterrupted) break;
    bool keep = true;
    for (auto& m : modules_) keep = m->KeepRunning(world, settings_) && keep;
    if (!keep) break;
    if (settings_.realTime && settings_.headless) {
      next += std::chrono::duration_cast<Clock::duration>(frameTime);
      std::this_thread::sleep_until(next);
    }
  }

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
  held.reset();
  if (loadFailed) return 1;
  // The outcome line is the last on standard output.
  std::printf("outcome: %s level=%d scene=%s frames=%d seconds=%.3f\n", OutcomeWord(outcome), level,
              Engine::Printable(scene).c_str(), frames, seconds);
  std::fflush(stdout);
  return levelUnbuilt ? 1 : 0;
}

}  // namespace App
