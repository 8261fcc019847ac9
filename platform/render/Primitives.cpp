#include "platform/render/Primitives.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

namespace Engine {
namespace {

constexpr int kRoundSegments = 16;
constexpr int kSphereRings = 8;

MeshData BuildBox() {
  MeshData m;
  const float h = 0.5f;
  // Each face: its normal and two in-plane axes spanning it.
  const glm::vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (const glm::vec3& n : normals) {
    const glm::vec3 u = std::abs(n.y) > 0.5f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
    const glm::vec3 v = glm::cross(n, u);
    const glm::vec3 c = n * h;
    m.AddQuad(c - u * h - v * h, c + u * h - v * h, c + u * h + v * h, c - u * h + v * h, n);
  }
  return m;
}

MeshData BuildPlane() {
  MeshData m;
  const float h = 5.0f;
  m.AddQuad({-h, 0, -h}, {h, 0, -h}, {h, 0, h}, {-h, 0, h}, {0, 1, 0});
  return m;
}

MeshData BuildWedge() {
  MeshData m;
  const float h = 0.5f;
  // Bottom and back faces.
  m.AddQuad({-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}, {0, -1, 0});
  m.AddQuad({-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h}, {0, 0, 1});
  // The slope from the bottom front edge to the top back edge.
  const glm::vec3 slope = glm::normalize(glm::vec3(0, 1, -1));
  m.AddQuad({-h, -h, -h}, {h, -h, -h}, {h, h, h}, {-h, h, h}, slope);
  // The two triangular sides.
  for (float x : {-h, h}) {
    const glm::vec3 n(x > 0 ? 1.0f : -1.0f, 0, 0);
    m.AddTriangle({{x, -h, -h}, n}, {{x, -h, h}, n}, {{x, h, h}, n}, n);
  }
  return m;
}

// A ring of smooth side vertices at height y with radius r, normals given by `normalY`
// (0 for a cylinder wall, the sphere's slope for a capsule or sphere ring).
void AddRing(MeshData& m, float y, float r, float normalY, float normalR) {
  for (int i = 0; i <= kRoundSegments; ++i) {
    const float a = glm::two_pi<float>() * static_cast<float>(i) / kRoundSegments;
    const float cx = std::sin(a), cz = std::cos(a);
    m.AddVertex({{cx * r, y, cz * r}, glm::normalize(glm::vec3(cx * normalR, normalY, cz * normalR))});
  }
}

// Joins ring `lower` (first vertex index) to the ring after it.
void JoinRings(MeshData& m, std::uint32_t lower) {
  const std::uint32_t stride = kRoundSegments + 1;
  for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(kRoundSegments); ++i) {
    const std::uint32_t a = lower + i, b = a + 1, c = a + stride, d = c + 1;
    const glm::vec3 out = m.vertices[a].normal + m.vertices[d].normal;
    // Degenerate triangles at the poles are skipped.
    if (glm::distance(m.vertices[a].position, m.vertices[b].position) > 1e-6f)
      m.AddIndexedTriangle(a, b, d, out);
    if (glm::distance(m.vertices[c].position, m.vertices[d].position) > 1e-6f)
      m.AddIndexedTriangle(a, d, c, out);
  }
}

void AddDisc(MeshData& m, float y, float r, float facing) {
  const glm::vec3 n(0, facing, 0);
  const std::uint32_t centre = m.AddVertex({{0, y, 0}, n});
  const std::uint32_t first = static_cast<std::uint32_t>(m.vertices.size());
  for (int i = 0; i < kRoundSegments; ++i) {
    const float a = glm::two_pi<float>() * static_cast<float>(i) / kRoundSegments;
    m.AddVertex({{std::sin(a) * r, y, std::cos(a) * r}, n});
  }
  for (int i = 0; i < kRoundSegments; ++i) {
    const std::uint32_t a = first + static_cast<std::uint32_t>(i);
    const std::uint32_t b = first + static_cast<std::uint32_t>((i + 1) % kRoundSegments);
    m.AddIndexedTriangle(centre, a, b, n);
  }
}

MeshData BuildCylinder() {
  MeshData m;
  const float r = 0.5f;
  const auto lower = static_cast<std::uint32_t>(m.vertices.size());
  AddRing(m, -1.0f, r, 0.0f, 1.0f);
  AddRing(m, 1.0f, r, 0.0f, 1.0f);
  JoinRings(m, lower);
  AddDisc(m, 1.0f, r, 1.0f);
  AddDisc(m, -1.0f, r, -1.0f);
  return m;
}

// Sphere rings from the bottom pole up; with `stretch` > 0 the upper half is
// lifted by `stretch` and the lower half lowered by it (a capsule).
MeshData BuildRound(float stretch) {
  MeshData m;
  const float r = 0.5f;
  std::uint32_t previous = 0;
  bool first = true;
  auto addRingAt = [&](float phi, float offset) {
    const float y = -std::cos(phi), s = std::sin(phi);
    const auto start = static_cast<std::uint32_t>(m.vertices.size());
    AddRing(m, y * r + offset, s * r, y, s);
    if (!first) JoinRings(m, previous);
    previous = start;
    first = false;
  };
  for (int ring = 0; ring <= kSphereRings; ++ring) {
    const float phi = glm::pi<float>() * static_cast<float>(ring) / kSphereRings;
    const bool upper = ring * 2 > kSphereRings;
    if (stretch > 0.0f && ring * 2 == kSphereRings) {
      addRingAt(phi, -stretch);  // the equator twice: the cylinder part joins them
      addRingAt(phi, stretch);
      continue;
    }
    addRingAt(phi, stretch > 0.0f ? (upper ? stretch : -stretch) : 0.0f);
  }
  return m;
}

}  // namespace

MeshData BuildPrimitive(PrimitiveKind kind) {
  switch (kind) {
    case PrimitiveKind::Box: return BuildBox();
    case PrimitiveKind::Cylinder: return BuildCylinder();
    case PrimitiveKind::Sphere: return BuildRound(0.0f);
    case PrimitiveKind::Capsule: return BuildRound(0.5f);
    case PrimitiveKind::Plane: return BuildPlane();
    case PrimitiveKind::Wedge: return BuildWedge();
  }
  return BuildBox();
}

}  // namespace Engine
