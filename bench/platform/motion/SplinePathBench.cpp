// A car's route as the longest levels have them (hundreds of points through bends and
// straights): building its curve at level load, and the lookups of a frame, both a
// follower's walk along it and a look-ahead's jumps about it.

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "platform/motion/SplinePath.h"

namespace Engine {
namespace {

std::vector<glm::vec3> LongRoad(int count) {
  std::vector<glm::vec3> points;
  for (int i = 0; i < count; ++i) {
    const float s = 2.0f * static_cast<float>(i);
    points.push_back({30.0f * std::sin(s / 70.0f), 0.5f * std::sin(s / 23.0f), s + 4.0f * std::sin(s / 11.0f)});
  }
  return points;
}

void BuildRoute(benchmark::State& state) {
  const auto points = LongRoad(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    SplinePath path(points);
    benchmark::DoNotOptimize(path.Length());
  }
  state.counters["points"] = static_cast<double>(points.size());
}
BENCHMARK(BuildRoute)->Arg(850)->Unit(benchmark::kMicrosecond);

// A follower at 12 units a second, 60 frames a second, from end to end and round again;
// with a look-ahead, it also asks that far ahead each frame.
void Walk(benchmark::State& state, const SplinePath& path, bool lookAhead) {
  const float step = 12.0f / 60.0f;
  float d = 0.0f;
  for (auto _ : state) {
    benchmark::DoNotOptimize(path.SampleAt(d));
    if (lookAhead) benchmark::DoNotOptimize(path.SampleAt(d + 5.0f));
    d += step;
    if (d > path.Length()) d = 0.0f;
  }
}

void WalkAlongRoute(benchmark::State& state) { Walk(state, SplinePath(LongRoad(850)), false); }
BENCHMARK(WalkAlongRoute);

// Tight turns one after another, where the table's guess often needs the exact length.
void WalkAlongHairpins(benchmark::State& state) {
  std::vector<glm::vec3> points;
  for (int i = 0; i < 400; ++i) points.push_back({(i % 2) * 3.0f, 0.0f, (i / 2) * 2.0f + (i % 4 == 1) * 1.5f});
  Walk(state, SplinePath(points), false);
}
BENCHMARK(WalkAlongHairpins);

// The same follower with a look-ahead five units on it, asking in turns.
void WalkAndLookAhead(benchmark::State& state) { Walk(state, SplinePath(LongRoad(850)), true); }
BENCHMARK(WalkAndLookAhead);

void LookAnywhere(benchmark::State& state) {
  const SplinePath path(LongRoad(850));
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> anywhere(0.0f, path.Length());
  std::vector<float> at(4096);
  for (float& d : at) d = anywhere(rng);
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(path.SampleAt(at[i]));
    i = (i + 1) % at.size();
  }
}
BENCHMARK(LookAnywhere);

void NearestPoint(benchmark::State& state) {
  const SplinePath path(LongRoad(850));
  const glm::vec3 near = path.SampleAt(0.4f * path.Length()).position + glm::vec3(0.3f, 0.0f, 0.0f);
  for (auto _ : state) benchmark::DoNotOptimize(path.NearestDistance(near));
}
BENCHMARK(NearestPoint)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace Engine
