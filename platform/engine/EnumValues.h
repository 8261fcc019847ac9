#pragma once
// An enum read from level data states, beside its own declaration, which
// numbers are its values, and the reader refuses any other: a shape, mode or
// direction the code does not know never reaches the code that acts on it.
//
//   template <> struct EnumValues<ClearMode> : EnumSpan<0, 3> {};

#include <string>

namespace Engine {

/// Specialised for each enum that level data may hold; without one, reading
/// such a field does not compile.
template <class E>
struct EnumValues;

/// Every value from `First` to `Last`.
template <int First, int Last>
struct EnumSpan {
  static constexpr bool Holds(int n) { return n >= First && n <= Last; }
  static std::string Stated() { return "a whole number from " + std::to_string(First) + " to " + std::to_string(Last); }
};

/// Any combination of the bits of `Mask`.
template <int Mask>
struct EnumFlags {
  static constexpr bool Holds(int n) { return n >= 0 && (n & ~Mask) == 0; }
  static std::string Stated() { return "a sum of the flags in " + std::to_string(Mask); }
};

/// Exactly the values listed.
template <int... Values>
struct EnumList {
  static constexpr bool Holds(int n) { return ((n == Values) || ...); }
  static std::string Stated() {
    std::string text = "one of";
    const char* separator = " ";
    for (int v : {Values...}) {
      text += separator + std::to_string(v);
      separator = ", ";
    }
    return text;
  }
};

}  // namespace Engine
