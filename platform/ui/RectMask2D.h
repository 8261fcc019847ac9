#pragma once

#include "platform/engine/Component.h"

namespace Engine {

/// Clips the element's descendants to its rectangle, for drawing and for
/// pointer hits alike (a scroll view's viewport gets one by itself).
class RectMask2D : public Component {};

}  // namespace Engine
