// Many objects spinning and pulsing at once (coins, icons, highlights), each an endless
// tween: the cost of one frame of the tweening system.

#include <benchmark/benchmark.h>

#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/motion/Tweens.h"

namespace Engine {
namespace {

void EndlessTweens(benchmark::State& state) {
  World world;
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    Object* o = Object::Create("Coin");
    Tweens::RotateLocalAxis(o->transform(), {0, 360, 0}, 1.0f).SetEase(Ease::Linear).SetLoops(-1);
    Tweens::Scale(o->transform(), 1.2f, 0.5f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
  }
  world.Step();
  for (auto _ : state) world.Step();
  state.counters["tweens"] = 2.0 * count;
}
BENCHMARK(EndlessTweens)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace Engine

BENCHMARK_MAIN();
