/*
 * Rotation, interpolation and smoothing helpers on top of glm, with angles taken and returned in
 * degrees. Degenerate input such as a zero-length axis gets a fixed fallback instead of a division
 * by zero, and sines and cosines are limited to their valid range before asin or acos, where
 * rounding could otherwise produce NaN. Slerp and the Lerp overloads hold t within 0 to 1;
 * LerpUnclamped does not.
 */
#include "platform/engine/Math.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {
constexpr float kRadToDeg = 57.29577951308232f;
// Maps an angle into 0 up to but not including 360: -90 gives 270 and 725 gives 5.
float Wrap360(float degrees) {
  // Below a full turn the remainder is the angle itself, exactly.
  float d = std::abs(degrees) < 360.0f ? degrees : std::fmod(degrees, 360.0f);
  if (d < 0) d += 360.0f;
  // Also catches tiny negative angles, for which adding 360 rounds to 360 itself.
  if (d >= 360.0f - 1e-4f) d = 0;
  return d;
}
}  // namespace

// The axis must have unit length; AngleAxis is the variant that normalizes it.
Quaternion AxisTurn(float degrees, Vector3 axis) { return glm::angleAxis(glm::radians(degrees), axis); }

// Applied to a vector, the z turn acts first, then x, then y. EulerAngles depends on this order.
Quaternion Euler(Vector3 degrees) {
  return AxisTurn(degrees.y, kUp) * AxisTurn(degrees.x, kRight) * AxisTurn(degrees.z, kForward);
}

Vector3 EulerAngles(const Quaternion& q, EulerAxes axes) {
  // The matrix of qY·qX·qZ has m12 = -sin x, m02/m22 = tan y, m10/m11 = tan z
  // (row, column); glm stores columns first. The inverse sines and tangents are the
  // costly part, so only those asked for are taken.
  glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  auto at = [&](int row, int col) { return m[col][row]; };
  float sx = std::clamp(-at(1, 2), -1.0f, 1.0f);
  Vector3 out(0.0f);
  if (axes.x) out.x = Wrap360(std::asin(sx) * kRadToDeg);
  // Near a pitch of 90 degrees either way (beyond about 89.74), y and z turn about the same line
  // and cannot be told apart. z then stays 0 and y takes the whole turn: Euler of (90, 50, 20)
  // reads back as about (90, 30, 0).
  if (std::abs(sx) < 0.99999f) {
    if (axes.y) out.y = Wrap360(std::atan2(at(0, 2), at(2, 2)) * kRadToDeg);
    if (axes.z) out.z = Wrap360(std::atan2(at(1, 0), at(1, 1)) * kRadToDeg);
  } else if (axes.y) {
    out.y = Wrap360(std::atan2(-at(2, 0), at(0, 0)) * kRadToDeg);
  }
  return out;
}

Quaternion AngleAxis(float degrees, Vector3 axis) {
  float len = glm::length(axis);
  if (len < 1e-12f) return Identity();
  return glm::angleAxis(glm::radians(degrees), axis / len);
}

Quaternion LookRotation(Vector3 forward, Vector3 up) {
  float len = glm::length(forward);
  if (len < 1e-12f) return Identity();
  Vector3 f = forward / len;
  Vector3 r = glm::cross(up, f);
  // Also taken when `up` is zero, since the cross product vanishes then too.
  if (glm::length(r) < 1e-6f) {
    // Looking straight along `up`: any perpendicular will do.
    r = glm::cross(std::abs(f.x) < 0.9f ? kRight : kForward, f);
    r = glm::cross(r, f);
  }
  r = glm::normalize(r);
  Vector3 u = glm::cross(f, r);
  // The columns are the images of the right, up and forward axes, in that order.
  glm::mat3 m(r, u, f);
  return glm::normalize(glm::quat_cast(m));
}

float Angle(const Quaternion& a, const Quaternion& b) {
  // q and -q are the same rotation, so the sign of the dot product is dropped.
  float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
  // Rotations less than about 0.16 degrees apart count as equal, which makes RotateTowards land
  // exactly on its target.
  return d > 1.0f - 1e-6f ? 0.0f : 2.0f * std::acos(d) * kRadToDeg;
}

float Angle(Vector3 from, Vector3 to) {
  float denom = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
  if (denom < 1e-15f) return 0;
  return std::acos(std::clamp(glm::dot(from, to) / denom, -1.0f, 1.0f)) * kRadToDeg;
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
  return glm::normalize(glm::slerp(a, b, Clamp01(t)));
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
  float angle = Angle(from, to);
  if (angle == 0.0f) return to;
  // The fraction of the arc to cover: 90 degrees apart with a limit of 30 gives 1/3.
  return glm::normalize(glm::slerp(from, to, std::min(1.0f, maxDegrees / angle)));
}

float Clamp(float value, float min, float max) { return value < min ? min : (value > max ? max : value); }
int Clamp(int value, int min, int max) { return value < min ? min : (value > max ? max : value); }
float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * Clamp01(t); }
Color Lerp(const Color& a, const Color& b, float t) {
  t = Clamp01(t);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Works for descending ranges as well: a = 10, b = 0, value = 2.5 gives 0.75.
float InverseLerp(float a, float b, float value) { return a == b ? 0.0f : Clamp01((value - a) / (b - a)); }

float MoveTowards(float current, float target, float maxDelta) {
  if (std::abs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
  Vector3 d = target - current;
  float dist = glm::length(d);
  // The zero test matters when the step is negative, where the first test fails and d / dist would
  // divide by zero.
  if (dist <= maxDistanceDelta || dist == 0.0f) return target;
  return current + d / dist * maxDistanceDelta;
}

bool Approximately(float a, float b) {
  // The tolerance is relative for large values, 0.001 at 1000, with a floor of about 9.5e-7 near
  // zero.
  return std::abs(b - a) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), 1.1920929e-7f * 8);
}

// A critically damped spring step. The caller keeps `velocity` between calls, as each step reads
// and updates it.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime, float maxSpeed) {
  float st = std::max(0.0001f, smoothTime);
  float omega = 2.0f / st;
  float x = omega * deltaTime;
  // A polynomial approximation of exp(-x).
  float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float original = target;
  // Limits the distance the spring sees: maxSpeed 10 with smoothTime 0.5 allows 5 units.
  float maxChange = maxSpeed * st;
  change = Clamp(change, -maxChange, maxChange);
  float tgt = current - change;
  float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * e;
  float out = tgt + (change + temp) * e;
  // True once the step reaches or passes the target; snapping there and clearing the velocity
  // prevents oscillation.
  if ((original - current > 0.0f) == (out > original)) {
    out = original;
    velocity = 0.0f;
  }
  return out;
}

Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float deltaTime,
                   float maxSpeed) {
  // Each axis is smoothed by itself, so maxSpeed applies per component and not to the vector's
  // length.
  return {SmoothDamp(current.x, target.x, velocity.x, smoothTime, deltaTime, maxSpeed),
          SmoothDamp(current.y, target.y, velocity.y, smoothTime, deltaTime, maxSpeed),
          SmoothDamp(current.z, target.z, velocity.z, smoothTime, deltaTime, maxSpeed)};
}

float Distance(Vector3 a, Vector3 b) { return glm::length(a - b); }
Vector3 Normalized(Vector3 v) {
  float len = glm::length(v);
  return len > 1e-5f ? v / len : Vector3(0);
}
Vector3 ProjectOnPlane(Vector3 v, Vector3 n) {
  float nn = glm::dot(n, n);
  // Dividing by nn lets n have any length; a near-zero n leaves v unchanged.
  return nn < 1e-15f ? v : v - n * (glm::dot(v, n) / nn);
}

}  // namespace Engine
