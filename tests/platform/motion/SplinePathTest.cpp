/*
 * Checks SplinePath, a smooth curve through points that is looked up by distance travelled. The
 * first tests check its geometry: it meets its points, equal distances are equal arcs, straight
 * lines are exact, and degenerate input is harmless. ReferencePath then works out the same curve
 * with nothing kept between lookups, and the last test demands identical floats from both on
 * random roads, whatever the order of questions. Because of that, the order of arithmetic in the
 * reference matters: a rearrangement that is equal on paper can round differently and fail the
 * comparison.
 */
#include "platform/motion/SplinePath.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <random>
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace Engine {
namespace {

// A bend of a quarter circle and an S between straights: the kind of road a level has.
std::vector<glm::vec3> CurvedRoad() {
  return {{0, 0, 0}, {0, 0, 10}, {5, 0, 18}, {12, 0, 20}, {20, 0, 26}, {20, 1, 35}, {14, 1, 42}};
}

// The curve worked out the plain way, every step checked up front and every speed computed
// where it is needed: the path must give exactly these numbers, to the bit, whatever it
// remembers between lookups.
class ReferencePath {
 public:
  explicit ReferencePath(const std::vector<glm::vec3>& input) {
    for (const glm::vec3& p : input) {
      // Drops a point lying on top of the one kept before it, since a segment without length has
      // no direction. The first point is always kept.
      if (points_.empty() || glm::distance(points_.back(), p) > kTiny) points_.push_back(p);
    }
    // With fewer than two distinct points there are no segments and the length stays 0; SampleAt
    // and NearestDistance both test for this.
    if (points_.size() < 2) return;
    const std::size_t n = points_.size();
    // Makes up a neighbour beyond each end by mirroring, so that the first and last segments have
    // four points as well. For points starting (0,0,0), (0,0,10) the one before the start is
    // (0,0,-10). The index is signed because the first segment asks for -1.
    auto at = [&](std::ptrdiff_t i) -> glm::vec3 {
      if (i < 0) return 2.0f * points_[0] - points_[1];
      if (i >= static_cast<std::ptrdiff_t>(n)) return 2.0f * points_[n - 1] - points_[n - 2];
      return points_[static_cast<std::size_t>(i)];
    };
    for (std::size_t i = 0; i + 1 < n; ++i) {
      const auto si = static_cast<std::ptrdiff_t>(i);
      const glm::vec3 p0 = at(si - 1), p1 = at(si), p2 = at(si + 1), p3 = at(si + 2);
      // Knot spacing is the square root of the distance, the centripetal Catmull-Rom form, which
      // keeps the curve from looping where short and long gaps meet. The floor keeps the divisions
      // below away from zero.
      const float t01 = std::max(std::sqrt(glm::distance(p0, p1)), kTiny);
      const float t12 = std::max(std::sqrt(glm::distance(p1, p2)), kTiny);
      const float t23 = std::max(std::sqrt(glm::distance(p2, p3)), kTiny);
      // m1 and m2 are the slopes at p1 and p2, scaled by t12 so that u runs from 0 to 1 over the
      // segment.
      const glm::vec3 m1 = p2 - p1 + t12 * ((p1 - p0) / t01 - (p2 - p0) / (t01 + t12));
      const glm::vec3 m2 = p2 - p1 + t12 * ((p3 - p2) / t23 - (p3 - p1) / (t12 + t23));
      // Coefficients of a cubic in u, highest power first. At u = 0 only the last one, p1,
      // remains; at u = 1 the four add up to p2, so neighbouring segments meet exactly in theory.
      segments_.push_back({2.0f * (p1 - p2) + m1 + m2, -3.0f * (p1 - p2) - m1 - m1 - m2, m1, p1});
    }
    float total = 0.0f;
    for (const Segment& s : segments_) {
      for (int k = 0; k < kSteps; ++k) {
        // The running total is stored before the step is added, so entry i is the distance at
        // which step i begins. With 7 distinct points there are 6 segments, 96 steps and, with the
        // closing total, 97 entries.
        table_.push_back(total);
        total += s.LengthBetween(static_cast<float>(k) / kSteps, static_cast<float>(k + 1) / kSteps);
      }
    }
    table_.push_back(total);
    length_ = total;
    for (std::size_t step = 0; step + 1 < table_.size(); ++step) {
      const float u0 = static_cast<float>(step % kSteps) / kSteps;
      const float half = 0.5f * (table_[step + 1] - table_[step]);
      // Tries the quick guess at half of the step's length, and measures how far the true arc
      // length there is from that half.
      const float error = segments_[step / kSteps].LengthBetween(u0, Guess(step, half)) - half;
      // Written as a negated "less than" so that a NaN error also marks the step as rough.
      rough_.push_back(!(std::abs(error) < 1e-5f));
    }
  }

  float Length() const { return length_; }
  std::size_t RoughSteps() const { return static_cast<std::size_t>(std::count(rough_.begin(), rough_.end(), true)); }

  SplinePath::Sample SampleAt(float distance) const {
    SplinePath::Sample out;
    if (segments_.empty()) {
      if (!points_.empty()) out.position = points_.front();
      return out;
    }
    distance = std::clamp(distance, 0.0f, length_);
    auto it = std::upper_bound(table_.begin(), table_.end(), distance);
    // upper_bound finds the first entry beyond the distance, so the step begins one entry earlier.
    std::size_t step = static_cast<std::size_t>(std::max<std::ptrdiff_t>(it - table_.begin() - 1, 0));
    // At the full length upper_bound returns the end, which would give the last entry, and that
    // begins no step. With 97 entries the index 96 is brought back to 95, the last step.
    step = std::min(step, table_.size() - 2);
    const std::size_t segment = step / kSteps;
    const Segment& s = segments_[segment];
    const float u0 = static_cast<float>(step % kSteps) / kSteps;
    const float u1 = static_cast<float>(step % kSteps + 1) / kSteps;
    const float target = distance - table_[step];
    float u = Guess(step, target);
    if (rough_[step]) {
      // Newton's method on arc length: the slope of length against u is the speed, so error /
      // speed is the correction. It is held inside the step, and it stops when the error is tiny
      // or the speed is too small to divide by.
      for (int iter = 0; iter < 4; ++iter) {
        const float error = s.LengthBetween(u0, u) - target;
        const float speed = glm::length(s.Derivative(u));
        if (speed < kTiny || std::abs(error) < 1e-6f) break;
        u = std::clamp(u - error / speed, u0, u1);
      }
    }
    out.position = s.Position(u);
    const glm::vec3 d = s.Derivative(u);
    const float len = glm::length(d);
    // Where the curve's derivative vanishes the tangent falls back to the direction between the
    // segment's two points, which are distinct because duplicates were dropped.
    out.tangent = len > kTiny ? d / len : glm::normalize(points_[segment + 1] - points_[segment]);
    return out;
  }

  float NearestDistance(const glm::vec3& point) const {
    if (segments_.empty()) return 0.0f;
    std::size_t best = 0;
    float bestDist = std::numeric_limits<float>::max();
    const std::size_t steps = table_.size() - 1;
    // First pass: measures the distance to the start of each step, and to the very end of the
    // curve, to find the region worth refining. It runs to steps inclusive for the sake of that
    // end.
    for (std::size_t step = 0; step <= steps; ++step) {
      const std::size_t seg = std::min(step / kSteps, segments_.size() - 1);
      // The last index has no step of its own, so it is taken as u = 1 on the last segment. With
      // 96 steps, 96 / 16 would otherwise name segment 6 of 0 to 5.
      const float u = step >= steps ? 1.0f : static_cast<float>(step % kSteps) / kSteps;
      const float d = glm::distance(segments_[seg].Position(u), point);
      if (d < bestDist) {
        bestDist = d;
        best = step;
      }
    }
    // The nearest point may lie on either side of the best sample, so the search covers one step
    // each way, cut off at the ends of the table.
    float lo = table_[best > 0 ? best - 1 : 0];
    float hi = table_[std::min(best + 1, steps)];
    auto cost = [&](float s) { return glm::distance(SampleAt(s).position, point); };
    // Golden-section search: each pass keeps about 0.618 of the interval, and with this ratio one
    // of the two inner points serves again, so one new cost is enough. A bracket 1 unit wide needs
    // about 20 passes to get under 1e-4.
    constexpr float kRatio = 0.6180339887f;
    float x1 = hi - kRatio * (hi - lo), x2 = lo + kRatio * (hi - lo);
    float f1 = cost(x1), f2 = cost(x2);
    for (int i = 0; i < 30 && hi - lo > 1e-4f; ++i) {
      if (f1 < f2) {
        // The order of these assignments matters: x2 has to go to hi before it is overwritten by
        // x1.
        hi = x2; x2 = x1; f2 = f1;
        x1 = hi - kRatio * (hi - lo); f1 = cost(x1);
      } else {
        lo = x1; x1 = x2; f1 = f2;
        x2 = lo + kRatio * (hi - lo); f2 = cost(x2);
      }
    }
    return 0.5f * (lo + hi);
  }

 private:
  static constexpr int kSteps = 16;
  static constexpr float kTiny = 1e-6f;
  struct Segment {
    glm::vec3 a, b, c, d;
    glm::vec3 Position(float u) const { return ((a * u + b) * u + c) * u + d; }
    glm::vec3 Derivative(float u) const { return (3.0f * a * u + 2.0f * b) * u + c; }
    // Five-point Gauss-Legendre integration of the speed. The nodes are for -1 to 1, so they are
    // moved to the interval by mid and half. The weights add up to 2, so a constant speed gives
    // speed * (u1 - u0). The nodes are also in a set order, since float sums depend on it.
    float LengthBetween(float u0, float u1) const {
      constexpr float kNodes[5] = {0.0f, -0.5384693101f, 0.5384693101f, -0.9061798459f, 0.9061798459f};
      constexpr float kWeights[5] = {0.5688888889f, 0.4786286705f, 0.4786286705f, 0.2369268851f, 0.2369268851f};
      const float half = 0.5f * (u1 - u0);
      const float mid = 0.5f * (u1 + u0);
      float sum = 0.0f;
      for (int i = 0; i < 5; ++i) sum += kWeights[i] * glm::length(Derivative(mid + half * kNodes[i]));
      return sum * half;
    }
  };

  // Estimates u for a length into the step without integrating. It fits a cubic from fraction of
  // length to fraction of u, passing through 0 and 1, with end slopes taken from the speeds there.
  // At constant speed both slopes are 1 and f becomes t, a plain linear split.
  float Guess(std::size_t step, float target) const {
    const float u0 = static_cast<float>(step % kSteps) / kSteps;
    const float du = 1.0f / kSteps;
    const float span = table_[step + 1] - table_[step];
    // A step with almost no length cannot be divided up, so its start stands for all of it.
    if (span <= kTiny) return u0;
    const Segment& s = segments_[step / kSteps];
    const float speed0 = glm::length(s.Derivative(u0)), speed1 = glm::length(s.Derivative(u0 + du));
    const float t = std::clamp(target / span, 0.0f, 1.0f);
    const float m0 = speed0 > kTiny ? span / (speed0 * du) : 1.0f;
    const float m1 = speed1 > kTiny ? span / (speed1 * du) : 1.0f;
    const float t2 = t * t, t3 = t2 * t;
    const float f = (t3 - 2.0f * t2 + t) * m0 + (-2.0f * t3 + 3.0f * t2) + (t3 - t2) * m1;
    // The cubic may overshoot between its ends, and the clamp keeps u inside this step.
    return u0 + du * std::clamp(f, 0.0f, 1.0f);
  }

  std::vector<glm::vec3> points_;
  std::vector<Segment> segments_;
  std::vector<float> table_;
  std::vector<bool> rough_;
  float length_ = 0.0f;
};

// Roads of random bends: long straights, hairpins, points almost on top of one another
// and climbs, so that some steps need the exact length and some do not.
std::vector<glm::vec3> RandomRoad(std::mt19937& rng) {
  std::uniform_real_distribution<float> turn(-2.5f, 2.5f), climb(-0.5f, 0.5f), unit(0.0f, 1.0f);
  std::vector<glm::vec3> points{{0, 0, 0}};
  float heading = 0.0f;
  // Gives 3 to 42 rounds, each adding a point, and sometimes a second one, to the origin.
  const int count = 3 + static_cast<int>(unit(rng) * 40.0f);
  for (int i = 0; i < count; ++i) {
    const float roll = unit(rng);
    // One gap in ten is 0.001, small but well above the limit for dropping a point, so it makes a
    // real, tiny segment. One in ten is up to 60 long and the rest are 0.5 to 8.5.
    const float gap = roll < 0.1f ? 1e-3f : roll < 0.2f ? 60.0f * unit(rng) : 0.5f + 8.0f * unit(rng);
    heading += turn(rng);
    points.push_back(points.back() + glm::vec3(std::sin(heading) * gap, climb(rng) * gap, std::cos(heading) * gap));
    // An exact repeat, which both paths must drop in the same way for their tables to agree.
    if (roll > 0.95f) points.push_back(points.back());  // a repeated point
  }
  return points;
}

void ExpectSameSample(const SplinePath::Sample& got, const SplinePath::Sample& want, float distance) {
  // Exact equality on purpose: replays depend on every bit.
  EXPECT_EQ(got.position, want.position) << "at " << distance;
  EXPECT_EQ(got.tangent, want.tangent) << "at " << distance;
}

TEST(SplinePath, PassesThroughItsPoints) {
  const auto points = CurvedRoad();
  SplinePath path(points);
  EXPECT_NEAR(glm::distance(path.SampleAt(0).position, points.front()), 0.0f, 1e-5f);
  EXPECT_NEAR(glm::distance(path.SampleAt(path.Length()).position, points.back()), 0.0f, 1e-4f);
  for (const glm::vec3& p : points) {
    const float s = path.NearestDistance(p);
    EXPECT_NEAR(glm::distance(path.SampleAt(s).position, p), 0.0f, 1e-3f);
  }
}

TEST(SplinePath, EqualDistancesAreEqualArcs) {
  SplinePath path(CurvedRoad());
  // Walk at 60 steps per second at 7 units per second: the chord sum over each second
  // matches the speed within a tenth of a percent anywhere along the road.
  const float speed = 7.0f;
  const float dt = 1.0f / 60.0f;
  // Each window must end before the road does, since distances past the end are clamped and would
  // shorten the sum.
  for (float start = 0.0f; start + speed < path.Length(); start += 3.0f) {
    float travelled = 0.0f;
    glm::vec3 last = path.SampleAt(start).position;
    for (int i = 1; i <= 60; ++i) {
      const glm::vec3 p = path.SampleAt(start + speed * dt * i).position;
      travelled += glm::distance(p, last);
      last = p;
    }
    EXPECT_NEAR(travelled, speed, speed * 1e-3f) << "from " << start;
  }
}

TEST(SplinePath, StraightLineIsExact) {
  // The gaps are 4 and 6, so a path that gave each segment an equal share of the distance would
  // miss.
  const std::vector<glm::vec3> line = {{0, 0, 0}, {0, 0, 4}, {0, 0, 10}};
  SplinePath path(line);
  EXPECT_NEAR(path.Length(), 10.0f, 1e-4f);
  const auto s = path.SampleAt(2.5f);
  EXPECT_NEAR(s.position.z, 2.5f, 1e-4f);
  EXPECT_NEAR(s.tangent.z, 1.0f, 1e-5f);
  EXPECT_NEAR(path.SampleAt(-3.0f).position.z, 0.0f, 1e-6f);  // clamped at the ends
  EXPECT_NEAR(path.SampleAt(30.0f).position.z, 10.0f, 1e-4f);
}

TEST(SplinePath, DegenerateInputs) {
  EXPECT_EQ(SplinePath().Length(), 0.0f);
  // Two equal points count as one: no length, and the same position at whatever distance is asked.
  const std::vector<glm::vec3> one = {{1, 2, 3}, {1, 2, 3}};
  SplinePath single(one);
  EXPECT_EQ(single.Length(), 0.0f);
  EXPECT_EQ(single.SampleAt(5.0f).position, glm::vec3(1, 2, 3));
}

TEST(SplinePath, GivesTheSameNumbersHoweverItIsAsked) {
  std::mt19937 rng(20261223);
  std::size_t rough = 0;
  for (int road = 0; road < 40; ++road) {
    const std::vector<glm::vec3> points = RandomRoad(rng);
    const ReferencePath reference(points);
    rough += reference.RoughSteps();
    const SplinePath path(points);
    // Stops at once if the lengths differ, because the distances asked below are all derived from
    // the length.
    ASSERT_EQ(path.Length(), reference.Length()) << "road " << road;
    const float length = path.Length();

    // Frame by frame as a follower drives, forwards then back, past both ends.
    for (float d = -1.0f; d <= length + 1.0f; d += 0.37f) ExpectSameSample(path.SampleAt(d), reference.SampleAt(d), d);
    // Walks back on the same path object, so anything kept from the forward drive must not affect
    // the answers.
    for (float d = length; d >= 0.0f; d -= 0.91f) ExpectSameSample(path.SampleAt(d), reference.SampleAt(d), d);
    // A follower and a look-ahead a few metres on, asking in turns.
    for (float d = 0.0f; d <= length; d += 0.2f) {
      ExpectSameSample(path.SampleAt(d), reference.SampleAt(d), d);
      // Alternates between two places 4 units apart, so a remembered position is of little use to
      // the next lookup. Near the end the second lookup runs past the road and checks clamping.
      ExpectSameSample(path.SampleAt(d + 4.0f), reference.SampleAt(d + 4.0f), d + 4.0f);
    }
    // Anywhere at all, as a look-ahead jumps about, in a fresh path and a copy of a used one.
    std::uniform_real_distribution<float> anywhere(-0.1f * length, 1.1f * length);
    const SplinePath fresh(points);
    // Copied after many lookups, so whatever the path keeps between them must either be copied
    // correctly or not matter.
    const SplinePath copy = path;
    // About a sixth of these distances fall outside the road, half before the start and half past
    // the end.
    for (int i = 0; i < 300; ++i) {
      const float d = anywhere(rng);
      ExpectSameSample(fresh.SampleAt(d), reference.SampleAt(d), d);
      ExpectSameSample(copy.SampleAt(d), reference.SampleAt(d), d);
    }
    // Where a car is put down off the road, and points on it.
    std::uniform_real_distribution<float> off(-3.0f, 3.0f);
    for (int i = 0; i < 20; ++i) {
      const glm::vec3 p = reference.SampleAt(anywhere(rng)).position + glm::vec3(off(rng), off(rng), off(rng));
      EXPECT_EQ(fresh.NearestDistance(p), reference.NearestDistance(p));
      EXPECT_EQ(copy.NearestDistance(p), reference.NearestDistance(p));
    }
    // Leaves after the first road that fails, as a mismatch there would be repeated over hundreds
    // of lookups on the next ones.
    if (HasFailure()) return;
  }
  // Without a rough step on some road the Newton correction would never have been compared.
  EXPECT_GT(rough, 0u);  // the exact-length branch was exercised
}

}  // namespace
}  // namespace Engine
