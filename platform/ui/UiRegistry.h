#pragma once

#include "platform/render/EnabledList.h"

namespace Engine {

class Canvas;

/// The enabled canvases of the world (world.Get<UiRegistry>()).
class UiRegistry {
 public:
  EnabledList<Canvas> canvases;
};

}  // namespace Engine
