#pragma once
// The road: a flat band with a little thickness, extruded along points sampled
// from a route. Each sample's rotation gives the band's right and up axes, so
// the road banks and climbs with the route. The top is painted with vertex
// colours: asphalt, a solid line near each edge and a dashed centre line.

#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/render/MeshData.h"

namespace Engine {

/// One point of the route, in the space the road mesh is built in.
struct RoadSample {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};  ///< +Z along the route, +Y up
};

/// How the road looks. Lengths in world units.
struct RoadStyle {
  float width = 4.0f;          ///< full width of the top surface
  float thickness = 0.25f;     ///< depth of the side walls below the surface
  float lift = 0.0f;           ///< surface height above the route points
  float edgeLineWidth = 0.15f; ///< solid lines, inset by edgeLineInset from each side
  float edgeLineInset = 0.2f;
  float centreLineWidth = 0.15f;
  float dashLength = 1.5f;     ///< centre dashes and gaps alternate at this length
  glm::vec4 asphalt{0.33f, 0.35f, 0.40f, 1.0f};
  glm::vec4 lines{0.96f, 0.96f, 0.92f, 1.0f};
  glm::vec4 sides{0.62f, 0.60f, 0.58f, 1.0f};
};

/// Builds the road mesh. Fewer than two samples give an empty mesh; samples
/// that repeat the previous position are skipped.
MeshData BuildRoadRibbon(const std::vector<RoadSample>& samples, const RoadStyle& style = {});

}  // namespace Engine
