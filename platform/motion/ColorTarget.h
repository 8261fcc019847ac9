#pragma once

#include "platform/engine/Math.h"

namespace Engine {

// Anything with a colour that fades can drive: images and text labels implement it.
class ColorTarget {
 public:
  virtual Color color() const = 0;
  virtual void setColor(const Color& c) = 0;

 protected:
  ~ColorTarget() = default;
};

}  // namespace Engine
