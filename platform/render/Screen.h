#pragma once

namespace Engine {

/// The size of the picture the player sees, in pixels: the window's drawable
/// size, or the configured size of a headless run (540 x 960 unless set).
class Screen {
 public:
  static int width();
  static int height();
  /// Sets the size a headless run reports (ignored while a window shows the picture).
  static void SetHeadlessSize(int width, int height);
  /// Whether the picture fills the whole display. Setting it switches the
  /// window at the next drawn frame (F11 does the same); without a window it
  /// is only remembered.
  static bool fullScreen();
  static void SetFullScreen(bool on);
};

}  // namespace Engine
