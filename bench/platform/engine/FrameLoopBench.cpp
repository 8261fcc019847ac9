// Cost of the frame loop per behaviour update, with 1,000 and 10,000 objects
// each carrying one behaviour. Target: at most 20 ns per update, growing
// linearly with the number of objects.
#include <benchmark/benchmark.h>

#include <vector>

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
  for (auto _ : state) life.Run(Engine::FrameCallback::Update);
  state.SetItemsProcessed(state.iterations() * n);
  state.counters["ns_per_update"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * n, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_UpdateDispatch)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// World position reads of objects five levels deep, with the root moving
// every round (argument 1) or standing still (argument 0, the common case of
// static level pieces checked every physics tick).
void BM_DeepWorldPosition(benchmark::State& state) {
  Engine::World world;
  const int n = static_cast<int>(state.range(0));
  const bool moving = state.range(1) != 0;
  Engine::Object* root = Engine::Object::Create("Root");
  std::vector<Engine::Transform*> leaves;
  for (int i = 0; i < n; ++i) {
    Engine::Transform* t = &root->transform();
    for (int d = 0; d < 4; ++d) t = &Engine::Object::Create("Level", t)->transform();
    leaves.push_back(t);
  }
  float x = 0;
  for (auto _ : state) {
    if (moving) root->transform().setPosition({x += 0.01f, 0, 0});
    Engine::Vector3 sum(0);
    for (auto* t : leaves) sum += t->position();
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_DeepWorldPosition)->Args({1000, 0})->Args({1000, 1})->Unit(benchmark::kMicrosecond);

}  // namespace
