#include "app/Runner.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <thread>

#include "platform/engine/Application.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SceneRequests.h"

namespace App {

namespace {
std::atomic<bool> gInterrupted{false};
void OnSignal(int) { gInterrupted = true; }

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
  if (settings_.seconds && world.clock().elapsedAtFrameEnd() + 1e-9 >= *settings_.seconds) return true;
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

  // Ctrl-C ends the run like a quit: preferences are saved, the line printed.
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);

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
  Engine::RunOutcome outcome = Engine::Application::outcome();
  double seconds = world.clock().elapsedAtFrameEnd();
  world.Shutdown();
  if (loadFailed_) {
    world_.reset();
    return 1;
  }
  std::printf("outcome: %s level=%d scene=%s frames=%d seconds=%.3f\n", OutcomeWord(outcome), level, scene.c_str(),
              frames_, seconds);
  std::fflush(stdout);
  world_.reset();
  return 0;
}

}  // namespace App
