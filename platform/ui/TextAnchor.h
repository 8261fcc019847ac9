#pragma once

#include "platform/engine/EnumValues.h"

namespace Engine {

/// Where text sits in its rectangle. Level data stores the integer.
enum class TextAnchor {
  UpperLeft = 0, UpperCenter = 1, UpperRight = 2,
  MiddleLeft = 3, MiddleCenter = 4, MiddleRight = 5,
  LowerLeft = 6, LowerCenter = 7, LowerRight = 8,
};
template <>
struct EnumValues<TextAnchor> : EnumSpan<0, 8> {};

}  // namespace Engine
