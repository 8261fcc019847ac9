// Reading the largest level file into its JSON value, and freeing that value,
// as a level load does before building anything.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "platform/engine/Files.h"
#include "platform/engine/JsonReader.h"

namespace {

const std::string& LevelText() {
  static const std::string text =
      Engine::Files::ReadAll(std::filesystem::path(STACKWAY_BENCH_CONTENT) / "scenes" / "17 - Grand Finale.json").value();
  return text;
}

void BM_ReadLevel(benchmark::State& state) {
  const std::string& text = LevelText();
  for (auto _ : state) {
    std::optional<Engine::Json> doc = Engine::JsonReader::Read(text);
    benchmark::DoNotOptimize(doc);
    Engine::JsonReader::Dismantle(*doc);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ReadLevel)->Unit(benchmark::kMillisecond);

void BM_ReadLevelFullParser(benchmark::State& state) {
  const std::string& text = LevelText();
  for (auto _ : state) benchmark::DoNotOptimize(Engine::Json::parse(text));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ReadLevelFullParser)->Unit(benchmark::kMillisecond);

}  // namespace
