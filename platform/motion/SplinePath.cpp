#include "platform/motion/SplinePath.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

#include <glm/geometric.hpp>

namespace Engine {
namespace {

// Table steps per segment. The table only brackets a distance; Newton's method on the
// exact length does the rest, so a coarse table keeps memory low without losing accuracy.
constexpr int kSteps = 16;
constexpr float kTiny = 1e-6f;
// How far the table's guess may be from the exact length before Newton's method takes over.
constexpr float kGuessTolerance = 1e-5f;

// Five-point Gauss-Legendre nodes and weights on [-1, 1]: exact for the speed of a cubic
// over one table step to far below a millimetre.
constexpr float kNodes[5] = {0.0f, -0.5384693101f, 0.5384693101f, -0.9061798459f, 0.9061798459f};
constexpr float kWeights[5] = {0.5688888889f, 0.4786286705f, 0.4786286705f, 0.2369268851f,
                               0.2369268851f};

// Four floats in one register: a segment's table is measured four parameters at a time.
using Floats4 = float __attribute__((vector_size(16)));

// The five Gauss points of [u0, u1] into `u`; returns half the interval's width.
float GaussPoints(float u0, float u1, float* u) {
  const float half = 0.5f * (u1 - u0);
  const float mid = 0.5f * (u1 + u0);
  for (int i = 0; i < 5; ++i) u[i] = mid + half * kNodes[i];
  return half;
}

// The length over an interval from the speeds at its Gauss points.
float GaussSum(const float* speed, float half) {
  float sum = 0.0f;
  for (int i = 0; i < 5; ++i) sum += kWeights[i] * speed[i];
  return sum * half;
}

Floats4 Load(const float* from) {
  Floats4 v;
  std::memcpy(&v, from, sizeof v);
  return v;
}

void Store(float* to, Floats4 v) { std::memcpy(to, &v, sizeof v); }

// Where every segment's table is measured, the same for all of them: the Gauss points of
// each step (point i of step k at i * kSteps + k, so that four steps sit side by side),
// then the kSteps + 1 step ends, padded to whole registers.
struct TablePoints {
  static constexpr int kGauss = 5 * kSteps;
  static constexpr int kAll = (kGauss + kSteps + 1 + 3) / 4 * 4;
  static_assert(kSteps % 4 == 0);
  float u[kAll];
  float half[kSteps];  // of each step's width, as GaussPoints gives it

  static const TablePoints& Get() {
    static const TablePoints points;
    return points;
  }

 private:
  TablePoints() {
    for (int k = 0; k < kSteps; ++k) {
      float gauss[5];
      half[k] = GaussPoints(static_cast<float>(k) / kSteps, static_cast<float>(k + 1) / kSteps, gauss);
      for (int i = 0; i < 5; ++i) u[i * kSteps + k] = gauss[i];
    }
    for (int k = 0; k <= kSteps; ++k) u[kGauss + k] = static_cast<float>(k) / kSteps;
    for (int i = kGauss + kSteps + 1; i < kAll; ++i) u[i] = 1.0f;
  }
};

}  // namespace

void SplinePath::Segment::Speeds(const float* u, float* speed, int count) const {
  // Lane by lane the very operations of Derivative and glm::length, in their order, so
  // each speed is the one LengthBetween's own evaluation gives, to the bit.
  const glm::vec3 a3 = 3.0f * a, b2 = 2.0f * b;
  for (int i = 0; i < count; i += 4) {
    const Floats4 v = Load(u + i);
    const Floats4 dx = (a3.x * v + b2.x) * v + c.x;
    const Floats4 dy = (a3.y * v + b2.y) * v + c.y;
    const Floats4 dz = (a3.z * v + b2.z) * v + c.z;
    const Floats4 squared = dx * dx + dy * dy + dz * dz;
    // A square root is rounded exactly on every machine: four at once where there is an
    // instruction for it.
#if defined(__SSE__)
    Store(speed + i, reinterpret_cast<Floats4>(_mm_sqrt_ps(reinterpret_cast<__m128>(squared))));
#else
    for (int k = 0; k < 4; ++k) speed[i + k] = std::sqrt(squared[k]);
#endif
  }
}

float SplinePath::Segment::LengthBetween(float u0, float u1) const {
  float u[5], speed[5];
  const float half = GaussPoints(u0, u1, u);
  for (int i = 0; i < 5; ++i) speed[i] = glm::length(Derivative(u[i]));
  return GaussSum(speed, half);
}

void SplinePath::Segment::Measure(float* length, float* speed) const {
  const TablePoints& p = TablePoints::Get();
  float at[TablePoints::kAll];
  Speeds(p.u, at, TablePoints::kAll);
  // GaussSum over four steps at once, lane by lane in its order.
  for (int k = 0; k < kSteps; k += 4) {
    Floats4 sum{};
    for (int i = 0; i < 5; ++i) sum += kWeights[i] * Load(at + i * kSteps + k);
    Store(length + k, sum * Load(p.half + k));
  }
  std::memcpy(speed, at + TablePoints::kGauss, (kSteps + 1) * sizeof(float));
}

void SplinePath::Segment::SquaredDistances(const glm::vec3& point, float* squared) const {
  // Lane by lane the operations of Position and of glm::dot on point - Position, in order.
  const float* u = TablePoints::Get().u + TablePoints::kGauss;
  for (int k = 0; k < kSteps; k += 4) {
    const Floats4 v = Load(u + k);
    const Floats4 dx = point.x - (((a.x * v + b.x) * v + c.x) * v + d.x);
    const Floats4 dy = point.y - (((a.y * v + b.y) * v + c.y) * v + d.y);
    const Floats4 dz = point.z - (((a.z * v + b.z) * v + c.z) * v + d.z);
    Store(squared + k, dx * dx + dy * dy + dz * dz);
  }
}

SplinePath::SplinePath(std::span<const glm::vec3> points) {
  // Repeated points would make zero-length segments with no direction: drop them.
  for (const glm::vec3& p : points) {
    if (points_.empty() || glm::distance(points_.back(), p) > kTiny) points_.push_back(p);
  }
  if (points_.empty() && !points.empty()) points_.push_back(points.front());
  if (points_.size() < 2) return;

  const std::size_t n = points_.size();
  segments_.reserve(n - 1);
  auto at = [&](std::ptrdiff_t i) -> glm::vec3 {
    // Phantom end points continue the first and last segments straight on.
    if (i < 0) return 2.0f * points_[0] - points_[1];
    if (i >= static_cast<std::ptrdiff_t>(n)) return 2.0f * points_[n - 1] - points_[n - 2];
    return points_[static_cast<std::size_t>(i)];
  };
  for (std::size_t i = 0; i + 1 < n; ++i) {
    const auto si = static_cast<std::ptrdiff_t>(i);
    const glm::vec3 p0 = at(si - 1), p1 = at(si), p2 = at(si + 1), p3 = at(si + 2);
    // Centripetal knot spacing: the square root of each chord length.
    const float t01 = std::max(std::sqrt(glm::distance(p0, p1)), kTiny);
    const float t12 = std::max(std::sqrt(glm::distance(p1, p2)), kTiny);
    const float t23 = std::max(std::sqrt(glm::distance(p2, p3)), kTiny);
    const glm::vec3 m1 = p2 - p1 + t12 * ((p1 - p0) / t01 - (p2 - p0) / (t01 + t12));
    const glm::vec3 m2 = p2 - p1 + t12 * ((p3 - p2) / t23 - (p3 - p1) / (t12 + t23));
    Segment s;
    s.a = 2.0f * (p1 - p2) + m1 + m2;
    s.b = -3.0f * (p1 - p2) - m1 - m1 - m2;
    s.c = m1;
    s.d = p1;
    segments_.push_back(s);
  }

  const std::size_t count = segments_.size();
  table_.resize(count * kSteps + 1);
  speeds_.resize(count * (kSteps + 1));
  float total = 0.0f;
  for (std::size_t i = 0; i < count; ++i) {
    float length[kSteps];
    segments_[i].Measure(length, &speeds_[i * (kSteps + 1)]);
    float* start = &table_[i * kSteps];
    for (int k = 0; k < kSteps; ++k) {
      start[k] = total;
      total += length[k];
    }
  }
  table_.back() = total;
  length_ = total;
  checked_.assign(table_.size() - 1, Check::Unknown);
}

float SplinePath::Guess(std::size_t step, float target) const {
  const float u0 = static_cast<float>(step % kSteps) / kSteps;
  const float du = 1.0f / kSteps;
  const float span = table_[step + 1] - table_[step];
  if (span <= kTiny) return u0;
  // The step's own nodes: k / kSteps and (k + 1) / kSteps, both exact in a float.
  const float* speed = &speeds_[step / kSteps * (kSteps + 1) + step % kSteps];
  const float speed0 = speed[0], speed1 = speed[1];
  // Hermite cubic of u against the fraction of the step's length, with slopes du/ds.
  const float t = std::clamp(target / span, 0.0f, 1.0f);
  const float m0 = speed0 > kTiny ? span / (speed0 * du) : 1.0f;
  const float m1 = speed1 > kTiny ? span / (speed1 * du) : 1.0f;
  const float t2 = t * t, t3 = t2 * t;
  const float f = (t3 - 2.0f * t2 + t) * m0 + (-2.0f * t3 + 3.0f * t2) + (t3 - t2) * m1;
  return u0 + du * std::clamp(f, 0.0f, 1.0f);
}

bool SplinePath::Rough(std::size_t step) const {
  if (checked_[step] == Check::Unknown) CheckSegment(step / kSteps);
  return checked_[step] == Check::Rough;
}

void SplinePath::CheckSegment(std::size_t segment) const {
  // Each step's guess is checked against the exact length at the step's middle, where a
  // cubic through both ends strays furthest: where it holds, a lookup needs no integration.
  // A lookup in one step is soon followed by lookups in the next, so a whole segment is
  // checked at once, its lengths (LengthBetween, to the bit) measured together.
  constexpr int kPoints = 5 * kSteps;
  static_assert(kPoints % 4 == 0);
  float u[kPoints], speed[kPoints], half[kSteps], middle[kSteps];
  const std::size_t first = segment * kSteps;
  for (int k = 0; k < kSteps; ++k) {
    const std::size_t step = first + static_cast<std::size_t>(k);
    middle[k] = 0.5f * (table_[step + 1] - table_[step]);
    half[k] = GaussPoints(static_cast<float>(k) / kSteps, Guess(step, middle[k]), u + 5 * k);
  }
  segments_[segment].Speeds(u, speed, kPoints);
  for (int k = 0; k < kSteps; ++k) {
    const float error = GaussSum(speed + 5 * k, half[k]) - middle[k];
    checked_[first + static_cast<std::size_t>(k)] = std::abs(error) < kGuessTolerance ? Check::Smooth : Check::Rough;
  }
}

std::size_t SplinePath::StepAt(float distance) const {
  const std::size_t last = table_.size() - 2;
  // Followers move a little each frame and a look-ahead asks a little way from them: try
  // where the last lookup landed, the step after it and the steps around it before
  // searching the whole table. Each answers only where it brackets the distance, so the
  // step found is always the one the whole search gives.
  const std::size_t hint = lastStep_;
  auto from = table_.begin(), to = table_.end();
  if (hint <= last) {
    if (table_[hint] <= distance) {
      if (distance < table_[hint + 1]) return hint;
      if (hint < last && distance < table_[hint + 2]) return lastStep_ = hint + 1;
    }
    constexpr std::size_t kNear = 64;
    const std::size_t lo = hint > kNear ? hint - kNear : 0;
    const std::size_t hi = std::min(hint + kNear, table_.size() - 1);
    if (table_[lo] <= distance && distance < table_[hi]) {
      from = table_.begin() + static_cast<std::ptrdiff_t>(lo);
      to = table_.begin() + static_cast<std::ptrdiff_t>(hi);
    }
  }
  auto it = std::upper_bound(from, to, distance);
  const std::size_t step = static_cast<std::size_t>(std::max<std::ptrdiff_t>(it - table_.begin() - 1, 0));
  return lastStep_ = std::min(step, last);
}

void SplinePath::Locate(float distance, std::size_t& segment, float& u) const {
  distance = std::clamp(distance, 0.0f, length_);
  const std::size_t step = StepAt(distance);
  segment = step / kSteps;
  const int k = static_cast<int>(step % kSteps);
  const Segment& s = segments_[segment];
  const float u0 = static_cast<float>(k) / kSteps;
  const float u1 = static_cast<float>(k + 1) / kSteps;
  const float target = distance - table_[step];
  u = Guess(step, target);
  if (!Rough(step)) return;
  for (int iter = 0; iter < 4; ++iter) {
    const float error = s.LengthBetween(u0, u) - target;
    const float speed = glm::length(s.Derivative(u));
    if (speed < kTiny || std::abs(error) < 1e-6f) break;
    u = std::clamp(u - error / speed, u0, u1);
  }
}

SplinePath::Sample SplinePath::SampleAt(float distance) const {
  Sample out;
  if (segments_.empty()) {
    if (!points_.empty()) out.position = points_.front();
    return out;
  }
  std::size_t segment = 0;
  float u = 0.0f;
  Locate(distance, segment, u);
  const Segment& s = segments_[segment];
  out.position = s.Position(u);
  const glm::vec3 d = s.Derivative(u);
  const float len = glm::length(d);
  out.tangent = len > kTiny ? d / len : glm::normalize(points_[segment + 1] - points_[segment]);
  return out;
}

float SplinePath::NearestDistance(const glm::vec3& point) const {
  if (segments_.empty()) return 0.0f;
  // Coarse search over the table's points, then refine within the neighbouring steps.
  std::size_t best = 0;
  float bestDist = std::numeric_limits<float>::max();
  const std::size_t steps = table_.size() - 1;
  // A square root never makes a farther point nearer: one is taken only for a point that
  // is nearer in square than the best so far.
  float bestSquared = std::numeric_limits<float>::infinity();
  auto consider = [&](std::size_t step, float squared) {
    if (!(squared < bestSquared)) return;
    const float d = std::sqrt(squared);  // glm::distance, to the bit
    if (d < bestDist) {
      bestDist = d;
      bestSquared = squared;
      best = step;
    }
  };
  for (std::size_t seg = 0; seg < segments_.size(); ++seg) {
    float squared[kSteps];
    segments_[seg].SquaredDistances(point, squared);
    for (int k = 0; k < kSteps; ++k) consider(seg * kSteps + static_cast<std::size_t>(k), squared[k]);
  }
  const glm::vec3 v = point - segments_.back().Position(1.0f);
  consider(steps, glm::dot(v, v));
  // Golden-section search of the distance along the path around the best table point.
  float lo = table_[best > 0 ? best - 1 : 0];
  float hi = table_[std::min(best + 1, steps)];
  auto cost = [&](float s) { return glm::distance(SampleAt(s).position, point); };
  constexpr float kRatio = 0.6180339887f;
  float x1 = hi - kRatio * (hi - lo), x2 = lo + kRatio * (hi - lo);
  float f1 = cost(x1), f2 = cost(x2);
  for (int i = 0; i < 30 && hi - lo > 1e-4f; ++i) {
    if (f1 < f2) {
      hi = x2; x2 = x1; f2 = f1;
      x1 = hi - kRatio * (hi - lo); f1 = cost(x1);
    } else {
      lo = x1; x1 = x2; f1 = f2;
      x2 = lo + kRatio * (hi - lo); f2 = cost(x2);
    }
  }
  return 0.5f * (lo + hi);
}

}  // namespace Engine
