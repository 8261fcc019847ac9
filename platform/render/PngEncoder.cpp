#include "platform/render/PngEncoder.h"

#include <stb/stb_image_write.h>

namespace Engine {
namespace {

void Append(void* context, void* data, int size) {
  static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                             static_cast<std::size_t>(size));
}

}  // namespace

std::string EncodePng(const std::vector<std::uint8_t>& pixels, int width, int height) {
  if (width <= 0 || height <= 0 ||
      pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
    return {};
  std::string out;
  // Writing from the last row with a negative stride flips the image without a copy.
  const int stride = width * 4;
  const std::uint8_t* lastRow = pixels.data() + static_cast<std::size_t>(height - 1) * stride;
  if (stbi_write_png_to_func(&Append, &out, width, height, 4, lastRow, -stride) == 0) return {};
  return out;
}

}  // namespace Engine
