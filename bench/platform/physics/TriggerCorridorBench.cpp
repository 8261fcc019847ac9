// One kinematic vehicle drives along a winding route lined with static trigger volumes
// (boxes to collect, checkpoints), the load a level puts on the physics every frame.
// Reported per frame of 1/60 s, which runs 0 or 1 fixed ticks of 0.02 s.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/motion/SplinePath.h"
#include "platform/physics/BulletScene.h"

namespace Engine {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kTick = 0.02f;
constexpr float kSpacing = 2.0f;  // units of road per trigger

std::vector<glm::vec3> Road(float length) {
  std::vector<glm::vec3> points;
  for (float z = 0.0f; z <= length; z += 20.0f) points.push_back({8.0f * std::sin(z / 60.0f), 0.0f, z});
  return points;
}

void TriggerCorridor(benchmark::State& state) {
  const int triggers = static_cast<int>(state.range(0));
  const float length = triggers * kSpacing;
  const std::vector<glm::vec3> points = Road(length + 40.0f);
  const SplinePath route(points);
  BulletScene scene;
  ColliderKey key = 0;
  for (int i = 0; i < triggers; ++i) {
    // Alternating on and beside the road, so about half are met.
    const float s = 10.0f + i * kSpacing;
    const glm::vec3 side = (i % 2 == 0) ? glm::vec3(0) : glm::vec3(3.0f, 0, 0);
    ColliderDesc d;
    d.key = ++key;
    d.trigger = true;
    d.shape.halfExtents = {0.4f, 0.4f, 0.4f};
    d.pose.position = route.SampleAt(s).position + side;
    scene.AddCollider(d);
  }
  BodySettings kinematic;
  kinematic.kinematic = true;
  const BodyHandle vehicle = scene.AddBody(kinematic, Pose{});
  ColliderDesc box;
  box.key = ++key;
  box.body = vehicle;
  box.shape.halfExtents = {1.0f, 0.8f, 2.0f};
  scene.AddCollider(box);
  ColliderDesc volume = box;
  volume.key = ++key;
  volume.trigger = true;
  scene.AddCollider(volume);

  const float speed = 12.0f;
  float distance = 0.0f, accumulator = 0.0f;
  std::size_t events = 0;
  for (auto _ : state) {
    distance += speed * kFrame;
    if (distance > route.Length()) distance = 0.0f;
    accumulator += kFrame;
    while (accumulator >= kTick) {
      accumulator -= kTick;
      const auto sample = route.SampleAt(distance);
      scene.SetBodyPose(vehicle, Pose{sample.position, glm::quat(1, 0, 0, 0)});
      scene.Step(kTick);
      events += scene.Events().size();
    }
  }
  state.counters["events"] = static_cast<double>(events);
}
BENCHMARK(TriggerCorridor)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace Engine

BENCHMARK_MAIN();
