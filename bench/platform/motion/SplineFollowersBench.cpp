// Cars riding their roads, as the traffic of a level has them: each on a road of its own
// under a container that stays put, turned about Y only, the roads of bends (the usual
// case) or straight.
// One frame of the follower system per iteration, reported per follower.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/motion/SplineFollower.h"
#include "platform/motion/SplineFollowers.h"
#include "platform/motion/SplineRoute.h"

namespace Engine {
namespace {

std::vector<Vector3> Road(int count, bool bends) {
  std::vector<Vector3> points;
  for (int i = 0; i < count; ++i) {
    const float s = 2.0f * static_cast<float>(i);
    points.push_back(bends ? Vector3(30.0f * std::sin(s / 70.0f), 0.0f, s + 4.0f * std::sin(s / 11.0f))
                           : Vector3(0.0f, 0.0f, s));
  }
  return points;
}

void Ride(benchmark::State& state, bool bends) {
  World world;
  Object* traffic = Object::Create("Traffic");
  traffic->transform().setPosition({3.0f, 0.0f, -2.0f});
  const int count = static_cast<int>(state.range(0));
  std::vector<SplineFollower*> cars;
  for (int i = 0; i < count; ++i) {
    Object* road = Object::Create("Road");
    road->transform().setPosition({8.0f * static_cast<float>(i), 0.0f, 0.0f});
    auto* route = road->AddComponent<SplineRoute>();
    route->points = Road(850, bends);
    Object* car = Object::Create("Car", &traffic->transform());
    Object::Create("Body", &car->transform());
    auto* f = car->AddComponent<SplineFollower>();
    f->route = route;
    f->speed = 12.0f;
    f->applyRotationY = true;
    cars.push_back(f);
  }
  world.Step();
  for (SplineFollower* f : cars) f->follow = true;
  auto& followers = world.Get<SplineFollowers>();
  auto restart = [&] {
    for (SplineFollower* f : cars) f->SetDistance(0.0f);
  };
  restart();
  int frames = 0;
  for (auto _ : state) {
    followers.Run(SystemPhase::AfterUpdate);
    // Round again well before the first car reaches the end of the road.
    if (++frames == 4096) {
      state.PauseTiming();
      restart();
      frames = 0;
      state.ResumeTiming();
    }
  }
  state.counters["ns_per_follower"] = benchmark::Counter(static_cast<double>(state.iterations()) * count,
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void FollowersOnBends(benchmark::State& state) { Ride(state, true); }
BENCHMARK(FollowersOnBends)->Arg(16)->Unit(benchmark::kMicrosecond);

void FollowersOnAStraight(benchmark::State& state) { Ride(state, false); }
BENCHMARK(FollowersOnAStraight)->Arg(16)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace Engine
