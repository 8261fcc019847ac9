/*
 * Turns a spline route, samples given in code or a list of points into a road mesh and keeps that
 * mesh between frames. Mesh compares the style and centre line with those of the last build; on a
 * difference it samples the line, passes it to BuildRoadRibbon and raises the revision. While
 * enabled, the component is listed in the world's RenderRegistry.
 */
#include "platform/render/RoadRenderer.h"

#include <algorithm>
#include <cmath>


#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/motion/SplineRoute.h"
#include "platform/engine/World.h"
#include "platform/render/RenderRegistry.h"

namespace Engine {
namespace {

glm::vec4 Rgba(const Color& c) { return {c.r, c.g, c.b, c.a}; }

// Compares just the fields that Style fills in. A field added there must be added here too, or
// changing it would not rebuild the mesh.
bool SameStyle(const RoadStyle& a, const RoadStyle& b) {
  return a.width == b.width && a.thickness == b.thickness && a.lift == b.lift &&
         a.asphalt == b.asphalt && a.lines == b.lines && a.sides == b.sides;
}

}  // namespace

// Samples are not compared later, so clearing built_ is what makes the next Mesh call rebuild. A
// route still wins over them.
void RoadRenderer::SetSamples(std::vector<RoadSample> samples) {
  samples_ = std::move(samples);
  fromSamples_ = true;
  built_ = false;
}

RoadStyle RoadRenderer::Style() const {
  RoadStyle s;
  s.width = width;
  s.thickness = thickness;
  s.lift = lift;
  s.asphalt = Rgba(asphalt);
  s.lines = Rgba(lines);
  s.sides = Rgba(sides);
  return s;
}

const SplineRoute* RoadRenderer::Route() const {
  if (route) return route.get();
  return GetComponent<SplineRoute>();
}

// Route samples are in the space of the route's object, so the mesh must be placed with that
// object's transform.
Matrix4x4 RoadRenderer::ModelMatrix() const {
  const SplineRoute* r = Route();
  return (r ? r->transform() : transform()).localToWorldMatrix();
}

std::vector<RoadSample> RoadRenderer::Samples() const {
  if (const SplineRoute* r = Route()) {
    // The route's own curve, in its object's space, as the followers ride it.
    const SplinePath path(r->points.list());
    // The lower bound keeps a zero or negative spacing out of the division below.
    const float spacing = std::max(sampleSpacing, 0.05f);
    // Rounding up keeps the gaps within the spacing: a length of 10.5 at spacing 1 gives 11 steps,
    // so 12 samples about 0.95 apart, both ends included.
    const int steps = std::max(1, static_cast<int>(std::ceil(path.Length() / spacing)));
    std::vector<RoadSample> out;
    for (int i = 0; i <= steps; ++i) {
      const SplinePath::Sample s = path.SampleAt(path.Length() * static_cast<float>(i) / steps);
      out.push_back({s.position, LookRotation(s.tangent)});
    }
    return out;
  }
  if (fromSamples_) return samples_;
  // Straight pieces between the points: each point faces the way the road
  // goes on (the last one the way it came), kept level across.
  std::vector<RoadSample> out;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const Vector3 ahead = i + 1 < points.size() ? points[i + 1] - points[i]
                          : i > 0               ? points[i] - points[i - 1]
                                                : kForward;
    // The heading comes from the level part of the direction and the pitch is applied afterwards
    // about the right axis, so the road climbs without rolling. A direction of (0, 3, 4) has a
    // normalized y of 0.6 and a pitch of about -0.64 radians; negative tips +Z upwards.
    const Vector3 flat(ahead.x, 0.0f, ahead.z);
    const Quaternion facing = glm::length(flat) > 1e-5f ? LookRotation(flat) : Identity();
    const float pitch = glm::length(ahead) > 1e-5f ? -std::asin(std::clamp(glm::normalize(ahead).y, -1.0f, 1.0f)) : 0.0f;
    out.push_back({points[i], facing * glm::angleAxis(pitch, kRight)});
  }
  return out;
}

const MeshData& RoadRenderer::Mesh() {
  const RoadStyle style = Style();
  const SplineRoute* r = Route();
  // A route tells an edit by its stamp; the renderer's own points are compared.
  const bool pointsChanged = r ? r->points.stamp() != builtStamp_ : !fromSamples_ && points != builtPoints_;
  // The route pointer is compared as well, so switching routes rebuilds even when both stamps
  // happen to be equal.
  if (!built_ || !SameStyle(style, builtStyle_) || pointsChanged || r != builtRoute_) {
    mesh_ = BuildRoadRibbon(Samples(), style);
    builtStyle_ = style;
    if (r) builtStamp_ = r->points.stamp();
    else builtPoints_ = points;
    builtRoute_ = r;
    built_ = true;
    ++revision_;
  }
  return mesh_;
}

void RoadRenderer::OnEnable() { World::Require().Get<RenderRegistry>().roads.Add(this); }
void RoadRenderer::OnDisable() { World::Require().Get<RenderRegistry>().roads.Remove(this); }

STACKWAY_REGISTER_TYPE(RoadRenderer, "Engine::RoadRenderer") {
  type.Field("route", &RoadRenderer::route)
      .Field("sampleSpacing", &RoadRenderer::sampleSpacing)
      .Field("points", &RoadRenderer::points)
      .Field("width", &RoadRenderer::width)
      .Field("thickness", &RoadRenderer::thickness)
      .Field("lift", &RoadRenderer::lift)
      .Field("asphalt", &RoadRenderer::asphalt)
      .Field("lines", &RoadRenderer::lines)
      .Field("sides", &RoadRenderer::sides);
}

}  // namespace Engine
