#pragma once

#include "platform/ui/Graphic.h"

namespace Engine {

/// A filled rectangle over the element's whole layout rectangle: panels,
/// buttons, covers. Corners may be rounded.
class Image : public Graphic {
 public:
  float cornerRadius = 0.0f;  ///< reference units; capped at half the shorter side
};

}  // namespace Engine
