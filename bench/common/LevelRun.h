#pragma once
// What the benchmarks that play levels in one process share: the record of one
// run, the module that fills it in while the run's world is still there, and
// the number of scenes the content lists.

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "app/AppModule.h"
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

/// The scenes `content`'s scene list names, the boot scene included.
inline int SceneCount(const std::filesystem::path& content) {
  std::ifstream in(content / "scenes.json");
  return static_cast<int>(nlohmann::json::parse(in).at("scenes").size());
}

}  // namespace Bench
