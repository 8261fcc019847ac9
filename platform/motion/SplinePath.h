#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include <glm/vec3.hpp>

namespace Engine {

// A smooth curve through a list of points (centripetal Catmull-Rom, which neither cusps nor
// loops between close points), measured by arc length so that a distance along it maps to
// a point at constant speed. Pure maths: the route component owns one in its local space.
//
// Distances run from 0 at the first point to Length() at the last and are clamped to that
// range. With fewer than two distinct points the path has length 0 and every sample is the
// first point (or the origin when empty).
//
// A path remembers a little about its lookups (which table steps it has checked, where the
// last lookup landed) to make the next ones cheap: use one path from one thread at a time.
class SplinePath {
 public:
  struct Sample {
    glm::vec3 position{0.0f};
    glm::vec3 tangent{0.0f, 0.0f, 1.0f};  // unit direction of increasing distance
  };

  SplinePath() = default;
  explicit SplinePath(std::span<const glm::vec3> points);

  // Total arc length in the units of the points.
  float Length() const { return length_; }
  std::size_t PointCount() const { return points_.size(); }

  // The point and direction at `distance` along the path (clamped to [0, Length()]).
  Sample SampleAt(float distance) const;

  // The distance along the path of the point nearest to `point`.
  float NearestDistance(const glm::vec3& point) const;

 private:
  struct Segment {
    glm::vec3 a, b, c, d;  // p(u) = a·u³ + b·u² + c·u + d, u in [0, 1]
    glm::vec3 Position(float u) const { return ((a * u + b) * u + c) * u + d; }
    glm::vec3 Derivative(float u) const { return (3.0f * a * u + 2.0f * b) * u + c; }
    // Arc length from u0 to u1 (five-point Gauss-Legendre).
    float LengthBetween(float u0, float u1) const;
    // The table for this segment: the length of each step (LengthBetween over it) into
    // `length`, kSteps of them, and the speed at each step end into `speed`, kSteps + 1.
    void Measure(float* length, float* speed) const;
    // The square of the distance from `point` to the start of each table step, kSteps.
    void SquaredDistances(const glm::vec3& point, float* squared) const;
    // glm::length(Derivative(u[i])) into `speed` for i < count, a multiple of four.
    void Speeds(const float* u, float* speed, int count) const;
  };

  // Maps a distance to (segment, u): the table's curve where it is known to be close
  // enough, else a few Newton steps on the exact length from there.
  void Locate(float distance, std::size_t& segment, float& u) const;
  // The table step holding `distance` (already clamped to the path): the last one that
  // starts at or before it.
  std::size_t StepAt(float distance) const;
  // u within table step `step` at `target` past its start, by the cubic through the
  // step's ends with the slopes the speeds there give.
  float Guess(std::size_t step, float target) const;
  // Whether the guess strays by more than the tolerance somewhere in `step`.
  bool Rough(std::size_t step) const;
  // Decides Rough for every step of `segment`.
  void CheckSegment(std::size_t segment) const;

  std::vector<glm::vec3> points_;
  std::vector<Segment> segments_;
  // Arc length at the start of each table step; kSteps steps per segment, plus the end.
  std::vector<float> table_;
  // Speed |dp/du| at each table node, kSteps + 1 per segment: where two segments meet,
  // the end of one and the start of the next have different derivatives.
  std::vector<float> speeds_;
  // Per table step: whether the guess holds there, checked on the first lookup in its
  // segment, since a long route is mostly asked about in a few places.
  enum class Check : std::uint8_t { Unknown, Smooth, Rough };
  mutable std::vector<Check> checked_;
  // Where the last lookup landed: the next one is usually in that step or near it.
  mutable std::size_t lastStep_ = 0;
  float length_ = 0.0f;
};

}  // namespace Engine
