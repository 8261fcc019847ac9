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

}  // namespace Engine
