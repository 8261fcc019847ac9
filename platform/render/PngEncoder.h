#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

/// Encodes 8-bit RGBA pixels as PNG file bytes. `pixels` holds width * height * 4
/// bytes, rows from the bottom up (the order OpenGL reads them back in); the
/// file gets them top row first. Returns an empty string when the sizes do not
/// match the pixel count or encoding fails.
std::string EncodePng(const std::vector<std::uint8_t>& pixels, int width, int height);

}  // namespace Engine
