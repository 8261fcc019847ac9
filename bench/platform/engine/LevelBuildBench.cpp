// Building a whole level from its file as templates (and discarding them), the
// work of a level load before any creation handler runs. Prefabs and assets
// are cached by the world, as in a real run after the first load.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/SceneBuilder.h"
#include "platform/engine/World.h"

namespace {

void BM_BuildLevel(benchmark::State& state, const char* file) {
  Engine::World world{Engine::WorldConfig{.contentDir = STACKWAY_BENCH_CONTENT}};
  const std::filesystem::path path = std::filesystem::path(STACKWAY_BENCH_CONTENT) / "scenes" / file;
  for (auto _ : state) {
    std::vector<std::string> errors;
    auto roots = Engine::SceneBuilder::BuildFile(path, file, false, errors);
    if (!roots) {
      state.SkipWithError(errors.empty() ? "cannot build" : errors.front().c_str());
      break;
    }
    Engine::SceneBuilder::Discard(*roots);
  }
}
BENCHMARK_CAPTURE(BM_BuildLevel, level1, "1 - Sunny Lane.json")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BuildLevel, level17, "17 - Grand Finale.json")->Unit(benchmark::kMillisecond);

}  // namespace
