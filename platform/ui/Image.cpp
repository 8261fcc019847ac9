/*
 * Registers the image's corner radius on top of the graphic's inherited fields.
 */
#include "platform/ui/Image.h"

namespace Engine {

STACKWAY_REGISTER_TYPE(Image, "Engine::Image") {
  type.Base<Graphic>().Field("cornerRadius", &Image::cornerRadius);
}

}  // namespace Engine
