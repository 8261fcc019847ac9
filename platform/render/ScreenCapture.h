#pragma once

#include <string>

namespace Engine {

class ScreenCapture {
 public:
  /// Saves the picture of this frame as a PNG once it has been drawn. A file
  /// name without a folder goes into the data folder; `superSize` (1 or more)
  /// makes each side that many times the screen's size. Headless runs have no
  /// picture: the request is refused with a warning.
  static void CaptureScreenshot(const std::string& filename, int superSize = 1);
};

}  // namespace Engine
