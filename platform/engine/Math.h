#pragma once
// Vectors, rotations and the small numeric helpers the behaviours use.
//
// World: left-handed, +X right, +Y up, +Z forward. Plain quaternion maths gives
// the right results in these coordinates (Euler(0,90,0) turns +Z into +X); only
// the renderer converts, at the projection. Angles are in degrees everywhere in
// this API.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <limits>

namespace Engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;   // glm::quat(w, x, y, z); identity is Quaternion(1, 0, 0, 0)
using Matrix4x4 = glm::mat4;

inline constexpr Vector3 kForward{0, 0, 1};
inline constexpr Vector3 kBack{0, 0, -1};
inline constexpr Vector3 kUp{0, 1, 0};
inline constexpr Vector3 kDown{0, -1, 0};
inline constexpr Vector3 kRight{1, 0, 0};
inline constexpr Vector3 kLeft{-1, 0, 0};
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

/// An RGBA colour, each channel 0..1.
struct Color {
  float r = 0, g = 0, b = 0, a = 1;
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Red() { return {1, 0, 0, 1}; }
  static constexpr Color Green() { return {0, 1, 0, 1}; }
  static constexpr Color Blue() { return {0, 0, 1, 1}; }
  static constexpr Color Yellow() { return {1, 0.92f, 0.016f, 1}; }
  static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  friend bool operator==(const Color&, const Color&) = default;
};

/// The identity rotation.
inline Quaternion Identity() { return Quaternion(1, 0, 0, 0); }
/// Rotation from Euler angles in degrees: z about Z, then x about X, then y
/// about Y, about fixed axes (q = qY·qX·qZ).
Quaternion Euler(Vector3 degrees);
inline Quaternion Euler(float x, float y, float z) { return Euler(Vector3(x, y, z)); }
/// One factor of Euler: the turn of `degrees` about kRight, kUp or kForward, so that
/// Euler(d) is AxisTurn(d.y, kUp) * AxisTurn(d.x, kRight) * AxisTurn(d.z, kForward).
Quaternion AxisTurn(float degrees, Vector3 axis);
/// Which of the Euler angles a caller needs.
struct EulerAxes {
  bool x = true, y = true, z = true;
};
/// The Euler angles of a rotation, each in [0, 360). Only the axes asked for are worked
/// out (each exactly as with all three); the others come back 0.
Vector3 EulerAngles(const Quaternion& q, EulerAxes axes = {});
/// Rotation of `degrees` about `axis` (need not be normalised).
Quaternion AngleAxis(float degrees, Vector3 axis);
/// Rotation whose +Z looks along `forward` with +Y as close to `up` as possible.
Quaternion LookRotation(Vector3 forward, Vector3 up = kUp);
/// Angle between two rotations in degrees, 0..180.
float Angle(const Quaternion& a, const Quaternion& b);
/// Angle between two directions in degrees, 0..180.
float Angle(Vector3 from, Vector3 to);
/// Spherical interpolation, t clamped to 0..1.
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
/// Turns `from` towards `to` by at most `maxDegrees`.
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);

float Clamp(float value, float min, float max);
int Clamp(int value, int min, int max);
float Clamp01(float value);
/// Linear interpolation with t clamped to 0..1.
float Lerp(float a, float b, float t);
Vector3 Lerp(Vector3 a, Vector3 b, float t);
Color Lerp(const Color& a, const Color& b, float t);
/// Interpolation without clamping t.
float LerpUnclamped(float a, float b, float t);
/// Inverse of Lerp: where `value` lies between a and b, clamped to 0..1.
float InverseLerp(float a, float b, float value);
/// Moves `current` towards `target` by at most `maxDelta`, never past it.
float MoveTowards(float current, float target, float maxDelta);
Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta);
/// Equal within a small tolerance scaled to the magnitudes.
bool Approximately(float a, float b);
/// Critically damped smoothing towards `target`; never overshoots. `velocity`
/// carries state between calls. smoothTime and deltaTime in seconds.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = kInfinity);
Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float deltaTime,
                   float maxSpeed = kInfinity);
/// Distance between two points.
float Distance(Vector3 a, Vector3 b);
/// Unit vector along v, or zero for a (near) zero vector.
Vector3 Normalized(Vector3 v);
/// Removes the part of v along the plane normal.
Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal);

}  // namespace Engine
