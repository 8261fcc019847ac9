#pragma once

#include <cstddef>
#include <optional>

#include "platform/render/MeshData.h"
#include "platform/render/SkyCover.h"

namespace Engine {

/// A mesh uploaded to the GPU: a vertex array with its vertex and index
/// buffers. Per-instance attributes are bound at draw time by the scene
/// renderer. Needs a current GL context for its whole life.
class GpuMesh {
 public:
  explicit GpuMesh(const MeshData& data);
  ~GpuMesh();
  GpuMesh(const GpuMesh&) = delete;
  GpuMesh& operator=(const GpuMesh&) = delete;

  unsigned vertexArray() const { return vao_; }
  int indexCount() const { return indexCount_; }
  /// Local bounds, for culling and shadow fitting.
  glm::vec3 boundsMin() const { return min_; }
  glm::vec3 boundsMax() const { return max_; }
  /// The mesh as one flat rectangle (a ground plane), or null for any other shape.
  const FlatRectangle* flatRectangle() const { return flatRectangle_ ? &*flatRectangle_ : nullptr; }

 private:
  unsigned vao_ = 0, vbo_ = 0, ebo_ = 0;
  int indexCount_ = 0;
  glm::vec3 min_{0.0f}, max_{0.0f};
  std::optional<FlatRectangle> flatRectangle_;
};

}  // namespace Engine
