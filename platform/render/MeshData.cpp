/*
 * Builds a triangle mesh as vertices plus indices, turning each triangle added through its methods
 * to face a given outward direction, and measures its bounds.
 */
#include "platform/render/MeshData.h"

#include <limits>

namespace Engine {

std::uint32_t MeshData::AddVertex(const MeshVertex& v) {
  vertices.push_back(v);
  return static_cast<std::uint32_t>(vertices.size() - 1);
}

void MeshData::AddIndexedTriangle(std::uint32_t i0, std::uint32_t i1, std::uint32_t i2,
                                  glm::vec3 outward) {
  const glm::vec3& a = vertices[i0].position;
  const glm::vec3& b = vertices[i1].position;
  const glm::vec3& c = vertices[i2].position;
  // The corners (0,0,0), (0,1,0), (1,0,0) have the cross product (0,0,-1); with outward +Z the dot
  // is -1, so the last two swap. A zero dot keeps the order given.
  if (glm::dot(glm::cross(b - a, c - a), outward) < 0.0f) std::swap(i1, i2);
  indices.insert(indices.end(), {i0, i1, i2});
}

void MeshData::AddTriangle(const MeshVertex& a, const MeshVertex& b, const MeshVertex& c,
                           glm::vec3 outward) {
  const std::uint32_t i0 = AddVertex(a);
  const std::uint32_t i1 = AddVertex(b);
  const std::uint32_t i2 = AddVertex(c);
  AddIndexedTriangle(i0, i1, i2, outward);
}

void MeshData::AddQuad(glm::vec3 p0, glm::vec3 p1, glm::vec3 p2, glm::vec3 p3, glm::vec3 normal,
                       glm::vec4 color) {
  const std::uint32_t i0 = AddVertex({p0, normal, color});
  const std::uint32_t i1 = AddVertex({p1, normal, color});
  const std::uint32_t i2 = AddVertex({p2, normal, color});
  const std::uint32_t i3 = AddVertex({p3, normal, color});
  // Both halves share the diagonal p0 to p2, so the corners must run round the edge, in either
  // direction.
  AddIndexedTriangle(i0, i1, i2, normal);
  AddIndexedTriangle(i0, i2, i3, normal);
}

void MeshData::Bounds(glm::vec3& min, glm::vec3& max) const {
  if (vertices.empty()) {
    min = max = glm::vec3(0.0f);
    return;
  }
  min = glm::vec3(std::numeric_limits<float>::max());
  // Starts inside out, so the first vertex sets both ends.
  max = -min;
  for (const MeshVertex& v : vertices) {
    min = glm::min(min, v.position);
    max = glm::max(max, v.position);
  }
}

}  // namespace Engine
