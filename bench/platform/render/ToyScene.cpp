#include "ToyScene.h"

#include <cmath>
#include <random>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/Primitives.h"
#include "platform/render/RoadRibbon.h"

namespace Engine::Bench {
namespace {

// The road's centre line: a gentle S through the town, rising a little.
glm::vec3 RoadPoint(float t) {
  const float z = t * 240.0f;
  return {std::sin(t * 6.0f) * 14.0f, std::sin(t * 3.0f) * 1.5f, z};
}

glm::quat RoadRotation(float t) {
  const glm::vec3 ahead = RoadPoint(t + 0.002f) - RoadPoint(t);
  return glm::quatLookAtLH(glm::normalize(ahead), glm::vec3(0, 1, 0));
}

glm::mat4 Place(glm::vec3 position, float yawDegrees, glm::vec3 scale) {
  glm::mat4 m = glm::translate(glm::mat4(1.0f), position);
  m = glm::rotate(m, glm::radians(yawDegrees), glm::vec3(0, 1, 0));
  return glm::scale(m, scale);
}

glm::vec4 Hex(unsigned rgb) {
  return {static_cast<float>((rgb >> 16) & 255) / 255.0f, static_cast<float>((rgb >> 8) & 255) / 255.0f,
          static_cast<float>(rgb & 255) / 255.0f, 1.0f};
}

}  // namespace

ToyMeshes UploadToyMeshes() {
  ToyMeshes m;
  for (int k = 0; k < kPrimitiveKindCount; ++k)
    m.primitives[static_cast<std::size_t>(k)] =
        std::make_unique<GpuMesh>(BuildPrimitive(static_cast<PrimitiveKind>(k)));
  std::vector<RoadSample> samples;
  for (int i = 0; i <= 400; ++i) {
    const float t = static_cast<float>(i) / 400.0f;
    samples.push_back({RoadPoint(t), RoadRotation(t)});
  }
  m.road = std::make_unique<GpuMesh>(BuildRoadRibbon(samples));
  return m;
}

SceneFrame BuildToyScene(const ToyMeshes& meshes, int objectCount, float cameraT) {
  SceneFrame f;
  auto mesh = [&](PrimitiveKind k) { return meshes.primitives[static_cast<std::size_t>(k)].get(); };
  // Ground and road.
  f.items.push_back({mesh(PrimitiveKind::Plane), Place({0, -0.3f, 120}, 0, {40, 1, 40}), Hex(0x8fd16a), false});
  f.items.push_back({meshes.road.get(), glm::mat4(1.0f), glm::vec4(1.0f), true});

  std::mt19937 rng(7);
  std::uniform_real_distribution<float> u(0.0f, 1.0f);
  const glm::vec4 houseColours[] = {Hex(0xf6d6a8), Hex(0xf3a6a0), Hex(0xa8d8f0), Hex(0xfff1c9), Hex(0xc9b6f2)};
  const glm::vec4 roofColours[] = {Hex(0xd9534f), Hex(0x5b7fc7), Hex(0x8a5a44)};
  const glm::vec4 boxColours[] = {Hex(0xffb63b), Hex(0xff7a3d), Hex(0x46c0ff)};
  int count = 0;
  for (int i = 0; count < objectCount; ++i) {
    const float t = std::fmod(static_cast<float>(i) * 0.0137f, 1.0f);
    const glm::vec3 c = RoadPoint(t);
    const glm::vec3 right = RoadRotation(t) * glm::vec3(1, 0, 0);
    const float side = (i % 2) ? 1.0f : -1.0f;
    const int kind = i % 5;
    if (kind <= 1) {  // a tree: trunk and two crowns
      const glm::vec3 p = c + right * side * (5.0f + u(rng) * 10.0f);
      const float h = 0.8f + u(rng) * 0.6f;
      f.items.push_back({mesh(PrimitiveKind::Cylinder), Place(p + glm::vec3(0, 0.6f * h, 0), 0, {0.35f, 0.6f * h, 0.35f}), Hex(0x9a6b45)});
      f.items.push_back({mesh(PrimitiveKind::Sphere), Place(p + glm::vec3(0, 1.9f * h, 0), 0, glm::vec3(2.0f * h)), Hex(0x4fb25a)});
      f.items.push_back({mesh(PrimitiveKind::Sphere), Place(p + glm::vec3(0.3f, 2.7f * h, 0.1f), 0, glm::vec3(1.3f * h)), Hex(0x63c46a)});
      count += 3;
    } else if (kind == 2) {  // a house with a roof
      const glm::vec3 p = c + right * side * (9.0f + u(rng) * 8.0f);
      const float yaw = u(rng) * 40.0f - 20.0f;
      const glm::vec3 size(3.0f + u(rng) * 2.0f, 2.5f + u(rng) * 1.5f, 3.0f + u(rng) * 2.0f);
      f.items.push_back({mesh(PrimitiveKind::Box), Place(p + glm::vec3(0, size.y * 0.5f, 0), yaw, size), houseColours[i % 5]});
      f.items.push_back({mesh(PrimitiveKind::Wedge), Place(p + glm::vec3(0, size.y + 0.6f, -size.z * 0.25f), yaw, {size.x + 0.3f, 1.2f, size.z * 0.5f + 0.1f}), roofColours[i % 3]});
      f.items.push_back({mesh(PrimitiveKind::Wedge), Place(p + glm::vec3(0, size.y + 0.6f, size.z * 0.25f), yaw + 180.0f, {size.x + 0.3f, 1.2f, size.z * 0.5f + 0.1f}), roofColours[i % 3]});
      count += 3;
    } else if (kind == 3) {  // a box to collect, on the road
      const glm::vec3 p = c + right * (u(rng) * 2.0f - 1.0f) + glm::vec3(0, 0.5f, 0);
      f.items.push_back({mesh(PrimitiveKind::Box), Place(p, u(rng) * 90.0f, glm::vec3(0.8f)), boxColours[i % 3]});
      count += 1;
    } else {  // a rock or a bush
      const glm::vec3 p = c + right * side * (4.0f + u(rng) * 14.0f);
      f.items.push_back({mesh(u(rng) < 0.5f ? PrimitiveKind::Capsule : PrimitiveKind::Sphere), Place(p + glm::vec3(0, 0.3f, 0), u(rng) * 360.0f, {1.2f, 0.6f, 1.0f}), u(rng) < 0.5f ? Hex(0xb8b8b0) : Hex(0x3f9e4f)});
      count += 1;
    }
  }
  // A chase camera above and behind the road point.
  const glm::vec3 target = RoadPoint(cameraT);
  const glm::quat along = RoadRotation(cameraT);
  f.view.position = target + along * glm::vec3(0, 9.0f, -12.0f);
  f.view.rotation = glm::quatLookAtLH(glm::normalize(target + along * glm::vec3(0, 0, 6) - f.view.position), glm::vec3(0, 1, 0));
  f.view.fovY = 60.0f;
  f.hasSun = true;
  return f;
}

}  // namespace Engine::Bench
