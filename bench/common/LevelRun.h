#pragma once
// What the benchmarks that play levels in one process share: one run played
// through the program's own run loop and timed, the record the run leaves, and
// the number of scenes the content lists.

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/AppModule.h"
#include "app/Runner.h"
#include "platform/engine/Application.h"

namespace Bench {

/// What one run came to: its game time and its outcome.
struct RunRecord {
  double seconds = 0;
  Engine::RunOutcome outcome = Engine::RunOutcome::Running;
};

/// Notes the record of the run while its world is still there.
class Recorder final : public App::AppModule {
 public:
  explicit Recorder(RunRecord& record) : record_(record) {}
  void Finish(Engine::World& world, const App::RunSettings&) override {
    record_.seconds = world.clock().elapsedAtFrameEnd();
    record_.outcome = Engine::Application::outcome();
  }

 private:
  RunRecord& record_;
};

/// A run played to its end: its exit code, what it left and how long it took.
struct TimedRun {
  int code = 0;
  RunRecord record;
  double wallSeconds = 0;
};

/// Plays one run with `modules` (the program's, options already read) and
/// times it; nothing when a module refuses the settings (said on stderr).
inline std::optional<TimedRun> PlayTimed(const App::RunSettings& settings,
                                         std::vector<std::unique_ptr<App::AppModule>> modules) {
  TimedRun run;
  modules.push_back(std::make_unique<Recorder>(run.record));
  for (auto& m : modules)
    if (auto refusal = m->Check(settings)) {
      std::fprintf(stderr, "error: %s\n", refusal->c_str());
      return std::nullopt;
    }
  const auto start = std::chrono::steady_clock::now();
  run.code = App::Runner(settings, modules).Run();
  run.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return run;
}

/// The scenes `content`'s scene list names, the boot scene included.
inline int SceneCount(const std::filesystem::path& content) {
  std::ifstream in(content / "scenes.json");
  return static_cast<int>(nlohmann::json::parse(in).at("scenes").size());
}

}  // namespace Bench
