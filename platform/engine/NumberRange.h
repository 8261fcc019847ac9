#pragma once
// Whether a number read from a file fits the field it is read into. Readers
// refuse what does not fit rather than cast it: a cast out of range wraps or is
// undefined.

#include <cmath>
#include <concepts>
#include <limits>

namespace Engine {

/// True when `d` is a whole number within T's range, so that static_cast<T>(d)
/// is exact.
template <std::integral T>
bool IsWholeIn(double d) {
  constexpr double lo = static_cast<double>(std::numeric_limits<T>::min());
  // One past the greatest value, which unlike the greatest itself a double holds exactly.
  constexpr double past = static_cast<double>(std::numeric_limits<T>::max() / 2 + 1) * 2.0;
  return d >= lo && d < past && d == std::trunc(d);
}

/// True when `d` lies within T's finite range (it may still round).
template <std::floating_point T>
bool IsWithin(double d) {
  return std::abs(d) <= static_cast<double>(std::numeric_limits<T>::max());
}

/// The ranges of real numbers in level data. Floats the physics and the
/// renderer hold must stay far from where their products overflow (a box at
/// 3e38 makes an infinite bounding box), and positions where a float still
/// steps in millimetres.
namespace LevelRange {
/// Any real or whole field, and each part of a vector or colour field: a
/// float there still steps in sixteenths, a product of two is far from
/// overflow, and a count is one memory can hold.
inline constexpr double kAny = 1e6;
/// An object's position, each axis: float steps stay below 1/100 of a unit
/// (centimetres, where the physics' contact margins hold).
inline constexpr double kPosition = 1e5;
/// An object's scale, each axis; a world of 1e5 holds a body of that size.
inline constexpr double kScale = 1e4;
/// An object's rotation in degrees, each axis.
inline constexpr double kRotation = 1e5;
}  // namespace LevelRange

/// True when `d` is finite and within [-bound, bound] (NaN is not).
inline bool IsWithinBound(double d, double bound) { return std::abs(d) <= bound; }

}  // namespace Engine
