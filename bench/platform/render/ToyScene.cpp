/*
 * Lays out a ground plane, a road and a repeatable scatter of scenery, then adds a camera and a
 * sun. Two functions of t, 0 at the road's start and 1 at its end, give the position and direction
 * there; the road, the scenery and the camera are placed from them, so a change to the curve moves
 * them together. The scatter draws from one generator with a fixed seed, so an added or removed
 * draw changes the pieces that follow it.
 */
#include "ToyScene.h"

#include <cmath>
#include <random>

#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RoadRenderer.h"

namespace Engine::Bench {
namespace {

// The road's centre line: a gentle S through the town, rising a little.
Vector3 RoadPoint(float t) { return {std::sin(t * 6.0f) * 14.0f, std::sin(t * 3.0f) * 1.5f, t * 240.0f}; }
// The direction comes from a short step ahead, 0.002 * 240 = 0.48 units in z, so the difference is
// not zero. At t = 1 the curve simply continues past the road's end.
Quaternion RoadRotation(float t) { return LookRotation(RoadPoint(t + 0.002f) - RoadPoint(t)); }

Color Hex(unsigned rgb) {
  return {static_cast<float>((rgb >> 16) & 255) / 255.0f, static_cast<float>((rgb >> 8) & 255) / 255.0f,
          static_cast<float>(rgb & 255) / 255.0f, 1.0f};
}

void Piece(PrimitiveKind kind, Vector3 position, float yaw, Vector3 scale, Color colour, bool shadows = true) {
  Object* o = Object::Create("Piece");
  o->transform().setPosition(position);
  o->transform().setRotation(Euler(0, yaw, 0));
  o->transform().setLocalScale(scale);
  auto* m = o->AddComponent<MeshRenderer>();
  m->mesh = kind;
  m->color = colour;
  m->castShadows = shadows;
}

}  // namespace

void BuildToyTown(int objectCount, float cameraT) {
  Piece(PrimitiveKind::Plane, {0, -0.3f, 120}, 0, {40, 1, 40}, Hex(0x8fd16a), false);
  Object* road = Object::Create("Road");
  std::vector<RoadSample> samples;
  for (int i = 0; i <= 400; ++i) {
    const float t = static_cast<float>(i) / 400.0f;
    samples.push_back({RoadPoint(t), RoadRotation(t)});
  }
  road->AddComponent<RoadRenderer>()->SetSamples(std::move(samples));

  std::mt19937 rng(7);
  std::uniform_real_distribution<float> u(0.0f, 1.0f);
  const Color houses[] = {Hex(0xf6d6a8), Hex(0xf3a6a0), Hex(0xa8d8f0), Hex(0xfff1c9), Hex(0xc9b6f2)};
  const Color roofs[] = {Hex(0xd9534f), Hex(0x5b7fc7), Hex(0x8a5a44)};
  const Color boxes[] = {Hex(0xffb63b), Hex(0xff7a3d), Hex(0x46c0ff)};
  int count = 0;
  // The loop counts pieces, not steps: five steps add 3 + 3 + 3 + 1 + 1 = 11. A tree or house is
  // finished once begun, so the total can pass the request by up to two; 500 gives 501. Zero adds
  // no scenery.
  for (int i = 0; count < objectCount; ++i) {
    // 73 steps cover the road once (73 * 0.0137 = 1.0001), then placing wraps to its start,
    // slightly shifted.
    const float t = std::fmod(static_cast<float>(i) * 0.0137f, 1.0f);
    const Vector3 c = RoadPoint(t);
    const Vector3 right = RoadRotation(t) * kRight;
    const float side = (i % 2) ? 1.0f : -1.0f;
    switch (i % 5) {
      case 0:
      case 1: {  // a tree: trunk and two crowns
        const Vector3 p = c + right * side * (5.0f + u(rng) * 10.0f);
        const float h = 0.8f + u(rng) * 0.6f;
        Piece(PrimitiveKind::Cylinder, p + Vector3(0, 0.6f * h, 0), 0, {0.35f, 0.6f * h, 0.35f}, Hex(0x9a6b45));
        Piece(PrimitiveKind::Sphere, p + Vector3(0, 1.9f * h, 0), 0, Vector3(2.0f * h), Hex(0x4fb25a));
        Piece(PrimitiveKind::Sphere, p + Vector3(0.3f, 2.7f * h, 0.1f), 0, Vector3(1.3f * h), Hex(0x63c46a));
        count += 3;
        break;
      }
      case 2: {  // a house with a pitched roof of two wedges
        const Vector3 p = c + right * side * (9.0f + u(rng) * 8.0f);
        const float yaw = u(rng) * 40.0f - 20.0f;
        const Vector3 size(3.0f + u(rng) * 2.0f, 2.5f + u(rng) * 1.5f, 3.0f + u(rng) * 2.0f);
        const Quaternion turn = Euler(0, yaw, 0);
        Piece(PrimitiveKind::Box, p + Vector3(0, size.y * 0.5f, 0), yaw, size, houses[i % 5]);
        const Vector3 roof(size.x + 0.3f, 1.2f, size.z * 0.5f + 0.15f);
        // Each wedge covers half the depth plus 0.15 and sits half its own depth off the middle,
        // so the two meet at the ridge. With size.z = 4, roof.z is 2.15 and the centres lie at
        // -1.075 and 1.075. The offset is turned by the house's yaw, and the second wedge by a
        // further 180 degrees to slope the other way.
        Piece(PrimitiveKind::Wedge, p + Vector3(0, size.y + 0.6f, 0) + turn * Vector3(0, 0, -roof.z * 0.5f), yaw, roof, roofs[i % 3]);
        Piece(PrimitiveKind::Wedge, p + Vector3(0, size.y + 0.6f, 0) + turn * Vector3(0, 0, roof.z * 0.5f), yaw + 180.0f, roof, roofs[i % 3]);
        count += 3;
        break;
      }
      case 3:  // a box to collect, on the road
        Piece(PrimitiveKind::Box, c + right * (u(rng) * 2.0f - 1.0f) + Vector3(0, 0.5f, 0), u(rng) * 90.0f, Vector3(0.8f), boxes[i % 3]);
        count += 1;
        break;
      default:  // a rock or a bush
        Piece(u(rng) < 0.5f ? PrimitiveKind::Capsule : PrimitiveKind::Sphere,
              c + right * side * (4.0f + u(rng) * 14.0f) + Vector3(0, 0.3f, 0), u(rng) * 360.0f, {1.2f, 0.6f, 1.0f},
              u(rng) < 0.5f ? Hex(0xb8b8b0) : Hex(0x3f9e4f));
        count += 1;
        break;
    }
  }

  // A chase camera above and behind the road, and the sun.
  Object* camera = Object::Create("Main Camera");
  camera->setTag("MainCamera");
  const Vector3 target = RoadPoint(cameraT);
  const Quaternion along = RoadRotation(cameraT);
  camera->transform().setPosition(target + along * Vector3(0, 9.0f, -12.0f));
  // Reads the position back, so it must follow the line that sets it. The view runs from 12 behind
  // and 9 above the target to a point 6 ahead of it.
  camera->transform().setRotation(LookRotation(target + along * Vector3(0, 0, 6) - camera->transform().position()));
  camera->AddComponent<Camera>();
  Object* sun = Object::Create("Sun");
  sun->transform().setRotation(Euler(50, -30, 0));
  sun->AddComponent<Light>();
}

}  // namespace Engine::Bench
