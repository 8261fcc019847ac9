#include "platform/render/RoadRibbon.h"

#include <array>
#include <cmath>

namespace Engine {
namespace {

struct Frame {
  glm::vec3 centre, right, up;
  float distance;  // along the road from the first sample
};

std::vector<Frame> MakeFrames(const std::vector<RoadSample>& samples, float lift) {
  std::vector<Frame> frames;
  frames.reserve(samples.size());
  for (const RoadSample& s : samples) {
    if (!frames.empty() && glm::distance(frames.back().centre - frames.back().up * lift,
                                         s.position) < 1e-5f)
      continue;
    const glm::vec3 up = glm::normalize(s.rotation * glm::vec3(0, 1, 0));
    const glm::vec3 right = glm::normalize(s.rotation * glm::vec3(1, 0, 0));
    const float d = frames.empty() ? 0.0f
                                   : frames.back().distance +
                                         glm::distance(frames.back().centre - frames.back().up * lift,
                                                       s.position);
    frames.push_back({s.position + up * lift, right, up, d});
  }
  return frames;
}

}  // namespace

MeshData BuildRoadRibbon(const std::vector<RoadSample>& samples, const RoadStyle& style) {
  MeshData m;
  const std::vector<Frame> frames = MakeFrames(samples, style.lift);
  if (frames.size() < 2) return m;

  // Across-road stops from the left edge to the right edge. Strip i runs from
  // stop i to stop i + 1; the centre strip (index 3) carries the dashes.
  const float w = style.width * 0.5f;
  const float e0 = w - style.edgeLineInset, e1 = e0 - style.edgeLineWidth;
  const float c = style.centreLineWidth * 0.5f;
  const std::array<float, 8> stops = {-w, -e0, -e1, -c, c, e1, e0, w};
  const std::array<int, 7> paint = {0, 1, 0, 2, 0, 1, 0};  // 0 asphalt, 1 line, 2 dash

  for (std::size_t k = 0; k + 1 < frames.size(); ++k) {
    const Frame& a = frames[k];
    const Frame& b = frames[k + 1];
    const float mid = 0.5f * (a.distance + b.distance);
    const bool dash = std::fmod(mid, 2.0f * style.dashLength) < style.dashLength;
    for (std::size_t i = 0; i + 1 < stops.size(); ++i) {
      glm::vec4 colour = style.asphalt;
      if (paint[i] == 1 || (paint[i] == 2 && dash)) colour = style.lines;
      const glm::vec3 n = glm::normalize(a.up + b.up);
      m.AddQuad(a.centre + a.right * stops[i], a.centre + a.right * stops[i + 1],
                b.centre + b.right * stops[i + 1], b.centre + b.right * stops[i], n, colour);
    }
    // Side walls down to the road's thickness.
    for (float side : {-1.0f, 1.0f}) {
      const glm::vec3 ta = a.centre + a.right * (w * side), tb = b.centre + b.right * (w * side);
      const glm::vec3 n = glm::normalize((a.right + b.right) * side);
      m.AddQuad(ta, tb, tb - b.up * style.thickness, ta - a.up * style.thickness, n, style.sides);
    }
  }
  // Caps at both ends, so the band does not look hollow from the side.
  for (std::size_t k : {std::size_t{0}, frames.size() - 1}) {
    const Frame& f = frames[k];
    const glm::vec3 along = glm::normalize(glm::cross(f.right, f.up));
    const glm::vec3 n = k == 0 ? -along : along;
    const glm::vec3 l = f.centre - f.right * w, r = f.centre + f.right * w;
    m.AddQuad(l, r, r - f.up * style.thickness, l - f.up * style.thickness, n, style.sides);
  }
  return m;
}

}  // namespace Engine
