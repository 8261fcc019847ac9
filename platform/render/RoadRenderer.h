#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/render/MeshData.h"
#include "platform/render/RoadRibbon.h"

namespace Engine {

class SplineRoute;

/// Draws a road: a band extruded along a centre line. The line is, in order
/// of preference: the spline route `route` (or the one on its own object),
/// followed exactly, sampled every `sampleSpacing` units and placed with the
/// route's object; samples given in code (SetSamples); or the level data's
/// `points`, joined by straight pieces. The last two are in the road's own
/// object space.
class RoadRenderer : public Behaviour {
 public:
  Ref<SplineRoute> route;       ///< the route the vehicles ride on
  float sampleSpacing = 1.0f;   ///< world units between cross-sections along a route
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
  /// Where the mesh is drawn: the route's object placement, or its own.
  Matrix4x4 ModelMatrix() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  std::vector<RoadSample> Samples() const;
  const SplineRoute* Route() const;
  RoadStyle Style() const;

  std::vector<RoadSample> samples_;
  bool fromSamples_ = false;
  MeshData mesh_;
  std::uint64_t revision_ = 0;
  // What the mesh was built from, to notice changes made to the public settings.
  std::vector<Vector3> builtPoints_;  // own points the mesh was built from
  std::uint64_t builtStamp_ = 0;      // or the route's stamp
  RoadStyle builtStyle_;
  bool built_ = false;
  const SplineRoute* builtRoute_ = nullptr;  // compared only, never followed
};

}  // namespace Engine
