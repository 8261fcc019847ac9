#pragma once
// The program's window and its OpenGL 3.3 core context (SDL2). Keeps SDL out
// of every header: the window and context are held as opaque pointers.

#include <memory>
#include <optional>
#include <string>

#include <glm/glm.hpp>

struct SDL_Window;

namespace Engine {

/// How to open the window.
struct WindowDesc {
  std::string title = "Stackway";
  int width = 540;   ///< client area in screen pixels
  int height = 960;
  bool visible = true;     ///< false: an off-screen window for tests and captures
  bool resizable = true;
  bool fullscreen = false; ///< desktop-sized full screen
  std::optional<glm::ivec2> position = std::nullopt;  ///< top-left corner on the desktop; centred when none
  bool vsync = true;
};

class Window {
 public:
  /// Opens a window with a current GL context. Returns null and sets `error`
  /// when there is no display or the driver offers no OpenGL 3.3 core profile.
  static std::unique_ptr<Window> Open(const WindowDesc& desc, std::string* error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  /// The drawable size in pixels (the window's client area).
  glm::ivec2 drawableSize() const;
  /// Shows the frame just drawn.
  void SwapBuffers();
  /// The window's top-left corner on the desktop and its size, in screen
  /// coordinates (what a WindowDesc takes).
  glm::ivec2 position() const;
  glm::ivec2 size() const;
  /// Switches between desktop full screen and the window.
  void SetFullscreen(bool fullscreen);
  bool fullscreen() const { return fullscreen_; }
  /// The refresh rate of the display the window is on, in frames a second;
  /// 0 when the display does not say (a virtual one often does not).
  int refreshRate() const;
  /// The driver's renderer name (for logs and benchmark reports).
  std::string rendererName() const;

 private:
  Window() = default;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;  // SDL_GLContext
  bool fullscreen_ = false;
};

}  // namespace Engine
