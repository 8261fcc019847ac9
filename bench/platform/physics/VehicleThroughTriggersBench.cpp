// A level's worth of physics through the whole frame: one kinematic vehicle, moved by a
// spline follower, drives along a winding road lined with static trigger volumes (the
// boxes and checkpoints of a level), with a behaviour counting what it meets. One
// iteration is one frame of 1/60 s (zero or one physics tick of 0.02 s).

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/motion/SplineFollower.h"
#include "platform/motion/SplineRoute.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"

namespace Engine {
namespace {

constexpr float kSpacing = 2.0f;  // units of road per trigger

class Counter : public Behaviour {
 public:
  int met = 0;
  void OnTriggerEnter(Collider&) override { ++met; }
};

void VehicleThroughTriggers(benchmark::State& state) {
  const int triggers = static_cast<int>(state.range(0));
  World world;
  const float length = 20.0f + triggers * kSpacing;

  Object* road = Object::Create("Road");
  auto* route = road->AddComponent<SplineRoute>();
  for (float z = 0.0f; z <= length + 20.0f; z += 20.0f) route->points.push_back({8.0f * std::sin(z / 60.0f), 0.0f, z});

  Object* boxes = Object::Create("Boxes");
  for (int i = 0; i < triggers; ++i) {
    // Alternately on the road and beside it, so about half are met.
    Object* box = Object::Create("Box", &boxes->transform());
    const Vector3 side = (i % 2 == 0) ? Vector3(0.0f) : Vector3(3.0f, 0.0f, 0.0f);
    box->transform().setPosition(route->WorldPath().SampleAt(10.0f + i * kSpacing).position + side);
    auto* volume = box->AddComponent<BoxCollider>();
    volume->isTrigger = true;
    volume->size = Vector3(0.8f);
  }

  Object* parent = Object::Create("VehicleParent");
  auto* follower = parent->AddComponent<SplineFollower>();
  follower->route = route;
  follower->speed = 12.0f;
  follower->follow = true;
  follower->applyRotationY = true;
  Object* vehicle = Object::Create("Vehicle", &parent->transform());
  vehicle->AddComponent<Rigidbody>()->isKinematic = true;
  vehicle->AddComponent<BoxCollider>()->size = {2.0f, 1.6f, 4.0f};
  auto* reach = vehicle->AddComponent<BoxCollider>();
  reach->isTrigger = true;
  reach->size = {2.0f, 1.6f, 4.0f};
  auto* counter = vehicle->AddComponent<Counter>();

  world.StepFrames(3);  // everything in place before timing
  for (auto _ : state) {
    if (follower->distance() >= route->Length()) follower->SetDistance(0.0f);
    world.Step();
  }
  state.counters["met"] = counter->met;
}
BENCHMARK(VehicleThroughTriggers)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace Engine
