// Cost of the frame loop per behaviour update, with 1,000 and 10,000 objects
// each carrying one behaviour. Target: at most 20 ns per update, growing
// linearly with the number of objects.
#include <benchmark/benchmark.h>

#include "platform/engine/Object.h"
#include "platform/engine/World.h"

namespace {

class Counter : public Engine::Behaviour {
 public:
  int updates = 0;
  void Update() override { ++updates; }
};

void Populate(int n) {
  for (int i = 0; i < n; ++i) Engine::Object::Create("Object")->AddComponent<Counter>();
}

// A whole frame (fixed ticks, Update, due sequences, LateUpdate, end of frame)
// divided by the number of behaviours.
void BM_FramePerBehaviour(benchmark::State& state) {
  Engine::World world;
  const int n = static_cast<int>(state.range(0));
  Populate(n);
  world.Step();  // every Start done
  for (auto _ : state) world.Step();
  state.SetItemsProcessed(state.iterations() * n);
  state.counters["ns_per_update"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * n, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FramePerBehaviour)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The Update walk alone: the dispatch through the flat list.
void BM_UpdateDispatch(benchmark::State& state) {
  Engine::World world;
  const int n = static_cast<int>(state.range(0));
  Populate(n);
  world.Step();
  auto& life = world.lifecycle();
  for (auto _ : state) life.ForEachLive("Update", [](Engine::Behaviour& b) { b.Update(); });
  state.SetItemsProcessed(state.iterations() * n);
  state.counters["ns_per_update"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * n, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_UpdateDispatch)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
