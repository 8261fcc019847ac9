/*
 * Finds bands of picture rows that a flat, one-sided rectangle surely covers. FlatRectangleOf
 * recognises such a mesh, and the caller places it in the world as a PlacedRectangle. SkyRows and
 * RowsNearerThan then walk the picture in bands from the bottom, casting a ray through the four
 * corners of each with Sees. Both err towards the costlier answer: a doubtful band counts as open
 * to the sky, or as not near.
 */
#include "platform/render/SkyCover.h"

#include <algorithm>
#include <array>
#include <vector>

namespace Engine {
namespace {

// Taller bands need fewer tests but give a coarser edge, since one uncovered corner opens the
// whole band.
constexpr int kBandRows = 32;

// Whether the pixel at window position `at` sees the rectangle's front
// strictly inside its edges and strictly between the near and far planes.
// When it does and `hitWorld` is given, where in the world.
bool Sees(const PlacedRectangle& cover, const glm::mat4& toLocal, const glm::mat4& inverseViewProjection,
          const glm::mat4& viewProjection, glm::vec2 ndc, glm::vec3* hitWorld = nullptr) {
  const FlatRectangle& r = *cover.shape;
  // The pixel's ray runs from the near plane (depth -1) to the far plane (depth 1), and is moved
  // into the rectangle's own space, where the test is against one axis.
  const glm::vec4 nearWorld = inverseViewProjection * glm::vec4(ndc, -1.0f, 1.0f);
  const glm::vec4 farWorld = inverseViewProjection * glm::vec4(ndc, 1.0f, 1.0f);
  const glm::vec3 a = glm::vec3(toLocal * (nearWorld / nearWorld.w));
  const glm::vec3 b = glm::vec3(toLocal * (farWorld / farWorld.w));
  const float along = b[r.axis] - a[r.axis];
  // The ray must start on the front side and head towards the back. With level 0 and front 1,
  // going from 5 to -15 passes and meets the plane at t = 5 / 20 = 0.25.
  if ((a[r.axis] - r.level) * r.front <= 0.0f || along * r.front >= 0.0f) return false;  // not its front
  const float t = (r.level - a[r.axis]) / along;
  // Written as a negation so that a NaN is refused too.
  if (!(t > 0.0f && t < 1.0f)) return false;
  const glm::vec3 hit = a + (b - a) * t;
  for (int k = 0; k < 3; ++k) {
    if (k == r.axis) continue;
    // The margin scales with the rectangle, 0.001 on a side of 10, so rounding cannot turn a hit
    // on the very edge into cover.
    const float margin = (r.max[k] - r.min[k]) * 1e-4f;
    if (!(hit[k] > r.min[k] + margin && hit[k] < r.max[k] - margin)) return false;
  }
  const glm::vec4 world = cover.model * glm::vec4(hit, 1.0f);
  const glm::vec4 clip = viewProjection * world;
  const float depth = clip.z / clip.w;
  // Written before the depth test, so the caller may use it only when the result is true.
  if (hitWorld) *hitWorld = glm::vec3(world);
  return clip.w > 0.0f && depth > -1.0f + 1e-4f && depth < 1.0f - 1e-4f;
}

// A cover with its inverse placement, worked out once for all bands. It points into the caller's
// span and must not outlive it.
struct Local {
  const PlacedRectangle* cover;
  glm::mat4 toLocal;
};

std::vector<Local> Usable(std::span<const PlacedRectangle> covers) {
  std::vector<Local> usable;
  // The test also drops a placement flattened to zero volume, which has no inverse.
  for (const PlacedRectangle& c : covers) {
    // A mirroring placement turns its triangles' winding: culled as seen.
    if (glm::determinant(glm::mat3(c.model)) > 0.0f) usable.push_back({&c, glm::inverse(c.model)});
  }
  return usable;
}

// The four outer corners of the band of rows [first, end), in normalised device coordinates.
std::array<glm::vec2, 4> BandCorners(glm::ivec2 size, int first, int end) {
  // Takes pixel edges, not centres: in a picture 960 high, row edge 0 maps to -1 and row edge 960
  // to 1.
  auto ndc = [&](float x, float y) { return glm::vec2(x / size.x * 2.0f - 1.0f, y / size.y * 2.0f - 1.0f); };
  return {ndc(0, first), ndc(size.x, first), ndc(0, end), ndc(size.x, end)};
}

}  // namespace

std::optional<FlatRectangle> FlatRectangleOf(const MeshData& mesh) {
  if (mesh.indices.size() != 6) return std::nullopt;
  glm::vec3 lo, hi;
  mesh.Bounds(lo, hi);
  const glm::vec3 extent = hi - lo;
  int axis = -1;
  for (int k = 0; k < 3; ++k) {
    // The comparison is exact, so a mesh that is only nearly flat is refused.
    if (extent[k] == 0.0f) {
      if (axis >= 0) return std::nullopt;  // a line or a point
      axis = k;
    }
  }
  if (axis < 0) return std::nullopt;
  // Each corner of the rectangle by which of the two other axes sit at their maximum.
  const int u = (axis + 1) % 3, v = (axis + 2) % 3;
  auto corner = [&](std::uint32_t index) -> int {
    const glm::vec3& p = mesh.vertices[index].position;
    const bool atU = p[u] == hi[u], atV = p[v] == hi[v];
    if (!atU && p[u] != lo[u]) return -1;
    if (!atV && p[v] != lo[v]) return -1;
    // Gives a corner number from 0 to 3: bit 0 for the maximum on u, bit 1 for the maximum on v.
    // Corners 0 and 3 are opposite, as are 1 and 2.
    return (atU ? 1 : 0) | (atV ? 2 : 0);
  };
  std::array<int, 6> corners{};
  for (std::size_t i = 0; i < 6; ++i) {
    // The index is checked first because corner() reads the vertex it names.
    if (mesh.indices[i] >= mesh.vertices.size() || (corners[i] = corner(mesh.indices[i])) < 0) return std::nullopt;
  }
  // Two triangles over distinct corners tile the rectangle when together they
  // use all four and share the two at opposite ends of a diagonal.
  int first = 0, second = 0;
  for (int i = 0; i < 3; ++i) {
    // Each triangle becomes a set of corner bits. Triangles 0,1,2 and 1,3,2 give 0b0111 and
    // 0b1110: three corners each, all four together, and 0b0110 shared, which is a diagonal.
    first |= 1 << corners[static_cast<std::size_t>(i)];
    second |= 1 << corners[static_cast<std::size_t>(i) + 3];
  }
  const int shared = first & second;
  if (__builtin_popcount(static_cast<unsigned>(first)) != 3 || __builtin_popcount(static_cast<unsigned>(second)) != 3 ||
      (first | second) != 0b1111 || (shared != 0b1001 && shared != 0b0110))
    return std::nullopt;
  // Both triangles must face the same side.
  float facing[2];
  for (int t = 0; t < 2; ++t) {
    const glm::vec3& p0 = mesh.vertices[mesh.indices[static_cast<std::size_t>(t) * 3]].position;
    const glm::vec3& p1 = mesh.vertices[mesh.indices[static_cast<std::size_t>(t) * 3 + 1]].position;
    const glm::vec3& p2 = mesh.vertices[mesh.indices[static_cast<std::size_t>(t) * 3 + 2]].position;
    // In a flat mesh the normal lies along the axis, so the sign of this component tells the side
    // faced.
    facing[t] = glm::cross(p1 - p0, p2 - p0)[axis];
  }
  if (facing[0] == 0.0f || (facing[0] > 0.0f) != (facing[1] > 0.0f)) return std::nullopt;
  return FlatRectangle{axis, lo[axis], lo, hi, facing[0] > 0.0f ? 1.0f : -1.0f};
}

RowRange SkyRows(std::span<const PlacedRectangle> covers, const glm::mat4& viewProjection, glm::ivec2 size) {
  RowRange all{0, size.y};
  if (covers.empty() || size.x <= 0 || size.y <= 0) return all;
  const glm::mat4 inverseViewProjection = glm::inverse(viewProjection);
  const std::vector<Local> usable = Usable(covers);
  // Starts as an inverted range, so a fully covered picture ends as {size.y, size.y}, which is
  // empty.
  int lowestOpen = size.y, highestOpen = 0;
  for (int first = 0; first < size.y; first += kBandRows) {
    const int end = std::min(first + kBandRows, size.y);
    const auto corners = BandCorners(size, first, end);
    // One cover must hold all four corners; two covers that share a band do not count.
    const bool covered = std::any_of(usable.begin(), usable.end(), [&](const Local& l) {
      return std::all_of(std::begin(corners), std::end(corners), [&](glm::vec2 at) {
        return Sees(*l.cover, l.toLocal, inverseViewProjection, viewProjection, at);
      });
    });
    if (!covered) {
      lowestOpen = std::min(lowestOpen, first);
      highestOpen = std::max(highestOpen, end);
    }
  }
  // A single range must span every open band, so covered bands between two open ones stay in it.
  // With 960 rows and only the lowest ten bands covered, the result is {320, 960}.
  return {lowestOpen, std::max(highestOpen, lowestOpen)};
}

RowRange RowsNearerThan(std::span<const PlacedRectangle> covers, const glm::mat4& viewProjection, glm::ivec2 size,
                        glm::vec3 eye, float distance) {
  // With nothing to judge by, no row is known to be near, whereas SkyRows answers with all rows.
  if (covers.empty() || size.x <= 0 || size.y <= 0 || !(distance > 0.0f)) return {};
  const glm::mat4 inverseViewProjection = glm::inverse(viewProjection);
  const std::vector<Local> usable = Usable(covers);
  int end = 0;
  for (int first = 0; first < size.y; first += kBandRows) {
    const int bandEnd = std::min(first + kBandRows, size.y);
    const auto corners = BandCorners(size, first, bandEnd);
    const bool near = std::any_of(usable.begin(), usable.end(), [&](const Local& l) {
      return std::all_of(corners.begin(), corners.end(), [&](glm::vec2 at) {
        glm::vec3 hit;
        // The hit is read only after Sees succeeds, and the 0.1% taken off the distance absorbs
        // rounding.
        return Sees(*l.cover, l.toLocal, inverseViewProjection, viewProjection, at, &hit) &&
               glm::length(hit - eye) < distance * 0.999f;
      });
    });
    // The range must run unbroken from row 0, so the first band that fails ends the search, even
    // if a higher one would pass.
    if (!near) break;
    end = bandEnd;
  }
  return {0, end};
}

}  // namespace Engine
