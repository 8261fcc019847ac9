#pragma once
// Where the sky can show. The sky is drawn after the solid objects, behind
// the depth test, so on a software renderer it still costs a depth test at
// every pixel of the screen even where the ground hides all of it (a chase
// camera looking down sees no sky at all). The rows that a flat rectangle
// drawn solid (the ground plane) certainly covers are left out of its draw.

#include <optional>
#include <span>

#include <glm/glm.hpp>

#include "platform/render/MeshData.h"

namespace Engine {

/// A mesh that is one flat rectangle filling its bounds: two triangles over
/// its four corners, flat along `axis`.
struct FlatRectangle {
  int axis = 1;           ///< the axis it is flat along
  float level = 0.0f;     ///< its coordinate on that axis
  glm::vec3 min{0.0f}, max{0.0f};  ///< its bounds (min[axis] == max[axis] == level)
  float front = 1.0f;     ///< +1 or -1: the side of `axis` its triangles face
};

/// The mesh as a flat rectangle, or nothing when it is any other shape.
std::optional<FlatRectangle> FlatRectangleOf(const MeshData& mesh);

struct PlacedRectangle {
  const FlatRectangle* shape;
  glm::mat4 model;
};

/// Picture rows from the bottom, `first` to `end` (exclusive).
struct RowRange {
  int first = 0, end = 0;
  bool empty() const { return end <= first; }
};

/// The rows of a picture of `size` pixels in which the sky may show: all but
/// the bands of rows where every pixel sees the front of one of `covers`
/// nearer than the far plane. A band counts as covered only when its four
/// outer corners (half a pixel beyond its outermost pixel centres) all see
/// the same rectangle: its picture is convex, so then every pixel does.
RowRange SkyRows(std::span<const PlacedRectangle> covers, const glm::mat4& viewProjection, glm::ivec2 size);

/// The rows from the bottom of the picture up in which every pixel sees the
/// front of one of `covers` nearer to `eye` than `distance`, band by band as
/// SkyRows judges them (the distance over a band's convex patch of the
/// rectangle is greatest at a corner). Whatever shows in those rows is in
/// front of the cover, so nearer still: a fog that starts at `distance`
/// leaves every pixel there untouched.
RowRange RowsNearerThan(std::span<const PlacedRectangle> covers, const glm::mat4& viewProjection, glm::ivec2 size,
                        glm::vec3 eye, float distance);

}  // namespace Engine
