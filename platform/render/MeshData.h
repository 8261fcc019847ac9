#pragma once
// CPU-side triangle meshes: what the primitive and road generators produce and
// what GpuMesh uploads. Positions are in the object's local space (left-handed,
// Y up, +Z forward); every triangle is wound so that cross(b - a, c - a) points
// out of the surface.

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace Engine {

/// One vertex: position, outward normal and a colour that multiplies the
/// material colour (white for primitives; the road paints its lines with it).
struct MeshVertex {
  glm::vec3 position{0.0f};
  glm::vec3 normal{0.0f, 1.0f, 0.0f};
  glm::vec4 color{1.0f};
};

/// Indexed triangle list.
struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<std::uint32_t> indices;  ///< three per triangle

  /// Adds a triangle, swapping two corners if needed so that it faces `outward`.
  void AddTriangle(const MeshVertex& a, const MeshVertex& b, const MeshVertex& c,
                   glm::vec3 outward);
  /// Adds a flat quad (corners in order around its edge), facing `normal`.
  void AddQuad(glm::vec3 p0, glm::vec3 p1, glm::vec3 p2, glm::vec3 p3, glm::vec3 normal,
               glm::vec4 color = glm::vec4(1.0f));
  /// Appends a vertex and returns its index.
  std::uint32_t AddVertex(const MeshVertex& v);
  /// Adds the triangle (i0, i1, i2) of existing vertices, turned to face `outward`.
  void AddIndexedTriangle(std::uint32_t i0, std::uint32_t i1, std::uint32_t i2, glm::vec3 outward);

  std::size_t triangleCount() const { return indices.size() / 3; }
  /// Smallest box holding every vertex (zero box for an empty mesh).
  void Bounds(glm::vec3& min, glm::vec3& max) const;
};

}  // namespace Engine
