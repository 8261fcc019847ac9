#pragma once
// Where the window was and how large, kept between runs in the data folder
// ("window.json", written whole like every data file):
//
//   {"x": 120, "y": 80, "width": 540, "height": 960, "fullScreen": false}
//
// x and y are the window's top-left corner on the desktop. A file that is
// missing or cannot be read (not JSON, a field missing or of the wrong type, a
// size outside 200..16384, a corner beyond ±65536) is ignored: the window opens
// at its default place.

#include <optional>
#include <string>
#include <string_view>

namespace Engine {

struct WindowPlace {
  int x = 0, y = 0;
  int width = 540, height = 960;
  bool fullScreen = false;

  static constexpr const char* kFile = "window.json";
  static constexpr int kMinSide = 200, kMaxSide = 16384, kMaxCorner = 65536;

  /// The place in `json`, or none when it cannot be used.
  static std::optional<WindowPlace> Parse(std::string_view json);
  std::string ToJson() const;
  friend bool operator==(const WindowPlace&, const WindowPlace&) = default;
};

}  // namespace Engine
