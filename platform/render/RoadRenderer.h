#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/render/MeshData.h"
#include "platform/render/RoadRibbon.h"

namespace Engine {

/// Draws a road along a route: a band extruded through points in its
/// object's local space. The points come from level data (`points`, joined by
/// straight pieces, the band level across) or from code (SetSamples, with a
/// rotation per point, for a road that follows a curved route exactly).
class RoadRenderer : public Behaviour {
 public:
  std::vector<Vector3> points;  ///< level data: the road's centre line, local space
  float width = 4.0f;           ///< world units
  float thickness = 0.25f;
  float lift = 0.02f;           ///< height of the surface above the points
  Color asphalt{0.33f, 0.35f, 0.40f, 1.0f};
  Color lines{0.96f, 0.96f, 0.92f, 1.0f};
  Color sides{0.62f, 0.60f, 0.58f, 1.0f};

  /// Replaces the centre line with sampled points and orientations.
  void SetSamples(std::vector<RoadSample> samples);
  /// The mesh for the current settings, rebuilt when they changed.
  const MeshData& Mesh();
  /// Grows whenever the mesh is rebuilt (the renderer re-uploads it then).
  std::uint64_t revision() const { return revision_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  std::vector<RoadSample> Samples() const;
  RoadStyle Style() const;

  std::vector<RoadSample> samples_;
  bool fromSamples_ = false;
  MeshData mesh_;
  std::uint64_t revision_ = 0;
  // What the mesh was built from, to notice changes made to the public settings.
  std::vector<Vector3> builtPoints_;
  RoadStyle builtStyle_;
  bool built_ = false;
};

}  // namespace Engine
