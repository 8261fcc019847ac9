/*
 * Builds meshes in memory and checks their geometry without drawing anything. The primitive shapes
 * are held to their exact bounds and to unit normals, and the road ribbon to its width, thickness
 * and colours. Both go through one shared helper that compares each triangle's winding with the
 * normals of its corners.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "platform/render/Primitives.h"
#include "platform/render/RoadRibbon.h"

namespace Engine {
namespace {

// Every triangle must be wound outwards (the renderer culls by winding) and
// agree with its vertex normals, or faces vanish or light inside out.
void ExpectOutwardWinding(const MeshData& m) {
  ASSERT_EQ(m.indices.size() % 3, 0u);
  for (std::size_t t = 0; t < m.indices.size(); t += 3) {
    const MeshVertex& a = m.vertices[m.indices[t]];
    const MeshVertex& b = m.vertices[m.indices[t + 1]];
    const MeshVertex& c = m.vertices[m.indices[t + 2]];
    // The cross product points to the side from which a, b, c run counter-clockwise. Its length is
    // twice the area, so zero means a collapsed triangle. Only the sign of the dot product counts,
    // so the normals are summed without averaging.
    const glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
    ASSERT_GT(glm::length(face), 0.0f) << "degenerate triangle " << t / 3;
    EXPECT_GT(glm::dot(face, a.normal + b.normal + c.normal), 0.0f) << "triangle " << t / 3;
  }
}

TEST(Primitives, SizesAndWindingOfEveryShape) {
  struct Case { PrimitiveKind kind; glm::vec3 min, max; };
  const Case cases[] = {
      {PrimitiveKind::Box, glm::vec3(-0.5f), glm::vec3(0.5f)},
      {PrimitiveKind::Cylinder, {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}},
      {PrimitiveKind::Sphere, glm::vec3(-0.5f), glm::vec3(0.5f)},
      {PrimitiveKind::Capsule, {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}},
      {PrimitiveKind::Plane, {-5.0f, 0.0f, -5.0f}, {5.0f, 0.0f, 5.0f}},
      {PrimitiveKind::Wedge, glm::vec3(-0.5f), glm::vec3(0.5f)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    const MeshData m = BuildPrimitive(c.kind);
    glm::vec3 min, max;
    m.Bounds(min, max);
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(min[i], c.min[i], 1e-4f);
      EXPECT_NEAR(max[i], c.max[i], 1e-4f);
    }
    ExpectOutwardWinding(m);
    for (const MeshVertex& v : m.vertices) EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
  }
}

TEST(Primitives, WedgeRisesTowardsPlusZ) {
  const MeshData m = BuildPrimitive(PrimitiveKind::Wedge);
  // The top edge is at 0.5, so 0.49 picks the upper vertices with room for rounding. All of them
  // must sit at the +Z end.
  for (const MeshVertex& v : m.vertices)
    if (v.position.y > 0.49f) {
      EXPECT_NEAR(v.position.z, 0.5f, 1e-5f);
    }
}

TEST(RoadRibbon, FollowsTheSamplesAtItsWidthAndPaintsLines) {
  std::vector<RoadSample> samples;
  // Sample i lies at x = 2i and is turned 9i degrees, so the last is at x = 20, turned 90 degrees,
  // with its own X axis along the world's -Z.
  for (int i = 0; i <= 10; ++i) {
    const glm::quat turn = glm::angleAxis(glm::radians(9.0f * i), glm::vec3(0, 1, 0));
    samples.push_back({glm::vec3(i * 2.0f, 0.0f, 0.0f), turn});
  }
  samples.push_back(samples.back());  // a repeated point adds nothing
  RoadStyle style;
  style.width = 6.0f;
  const MeshData m = BuildRoadRibbon(samples, style);
  // A strip built between the two equal last samples would have triangles without area, which the
  // helper reports.
  ExpectOutwardWinding(m);
  glm::vec3 min, max;
  m.Bounds(min, max);
  EXPECT_NEAR(max.y, 0.0f, 1e-5f);
  EXPECT_NEAR(min.y, -style.thickness, 1e-5f);
  // The first cross-section spans the width along the first sample's right axis.
  EXPECT_NEAR(min.z, -3.0f, 0.5f);
  bool painted = false, asphalt = false;
  for (const MeshVertex& v : m.vertices) {
    painted |= v.color == style.lines;
    asphalt |= v.color == style.asphalt;
    // Upward-facing vertices, painted lines included, must lie in the road's surface at y = 0.
    if (v.normal.y > 0.9f) {
      EXPECT_LE(std::abs(v.position.y), 1e-5f);
    }
  }
  EXPECT_TRUE(painted);
  EXPECT_TRUE(asphalt);
  // One point, or two equal ones, gives no length to build along, so the mesh comes back empty.
  EXPECT_TRUE(BuildRoadRibbon({samples[0]}).vertices.empty());
  EXPECT_TRUE(BuildRoadRibbon({samples[0], samples[0]}).vertices.empty());
}

}  // namespace
}  // namespace Engine
