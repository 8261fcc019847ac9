#pragma once

#include "platform/engine/EnumValues.h"

namespace Engine {

/// The built-in shapes a MeshRenderer can draw. Level data stores the integer.
/// Sizes, in local units, centred on the origin:
///  - Box:      1 x 1 x 1 cube.
///  - Cylinder: diameter 1, height 2, axis along Y.
///  - Sphere:   diameter 1.
///  - Capsule:  diameter 1, height 2 end to end, axis along Y.
///  - Plane:    10 x 10 on the XZ plane, facing +Y.
///  - Wedge:    a ramp in the 1 x 1 x 1 cube: full bottom, full back face at
///              z = +0.5, the slope rising from the bottom front edge (z = -0.5)
///              to the top back edge.
enum class PrimitiveKind { Box = 0, Cylinder = 1, Sphere = 2, Capsule = 3, Plane = 4, Wedge = 5 };

inline constexpr int kPrimitiveKindCount = 6;
template <>
struct EnumValues<PrimitiveKind> : EnumSpan<0, kPrimitiveKindCount - 1> {};

}  // namespace Engine
