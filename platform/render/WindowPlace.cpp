/*
 * Converts a window place to JSON text and back, all or nothing: a caller gets five checked fields
 * or none, and unknown members are ignored.
 */
#include "platform/render/WindowPlace.h"

#include <cstdlib>

#include <nlohmann/json.hpp>

namespace Engine {

std::optional<WindowPlace> WindowPlace::Parse(std::string_view json) {
  const nlohmann::json doc = nlohmann::json::parse(json.begin(), json.end(), nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return std::nullopt;
  WindowPlace place;
  // Writes `out` only once the value has passed. The range is checked as long long before
  // narrowing to int, so a width of 16385 is refused, and so is 540.0, which JSON holds as a
  // float.
  auto whole = [&](const char* key, int low, int high, int& out) {
    const auto it = doc.find(key);
    if (it == doc.end() || !it->is_number_integer()) return false;
    const auto v = it->get<long long>();
    if (v < low || v > high) return false;
    out = static_cast<int>(v);
    return true;
  };
  if (!whole("x", -kMaxCorner, kMaxCorner, place.x) || !whole("y", -kMaxCorner, kMaxCorner, place.y) ||
      !whole("width", kMinSide, kMaxSide, place.width) || !whole("height", kMinSide, kMaxSide, place.height))
    return std::nullopt;
  const auto full = doc.find("fullScreen");
  if (full == doc.end() || !full->is_boolean()) return std::nullopt;
  place.fullScreen = full->get<bool>();
  return place;
}

std::string WindowPlace::ToJson() const {
  return nlohmann::json{{"x", x}, {"y", y}, {"width", width}, {"height", height}, {"fullScreen", fullScreen}}
             .dump() +
         "\n";
}

}  // namespace Engine
