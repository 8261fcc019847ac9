#pragma once

#include "platform/engine/EnumValues.h"

namespace Engine {

// Which way along its route a spline follower travels. Stored in level data as 1 or -1.
enum class FollowDirection : int { Forward = 1, Backward = -1 };
template <>
struct EnumValues<FollowDirection> : EnumList<1, -1> {};

}  // namespace Engine
