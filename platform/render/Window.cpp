#include "platform/render/Window.h"

#include <sched.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include <SDL2/SDL.h>

#include "platform/render/Gl.h"

namespace Engine {
namespace {

// Mesa's software renderer starts one drawing thread per core of the machine
// by default. For a 540 x 960 picture paced at the display's rate, more than
// two cost more CPU time a frame (each thread's share of the work is small,
// their hand-overs are not) and, on a busy machine, take longer too. An
// explicit LP_NUM_THREADS is left as it is; other drivers do not read it.
void LimitSoftwareRendererThreads() {
  cpu_set_t cpus;
  CPU_ZERO(&cpus);
  const int usable = sched_getaffinity(0, sizeof(cpus), &cpus) == 0 ? CPU_COUNT(&cpus) : 1;
  setenv("LP_NUM_THREADS", std::to_string(std::clamp(usable, 1, 2)).c_str(), /*overwrite=*/0);
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowDesc& desc, std::string* error) {
  auto fail = [&](const std::string& what) -> std::unique_ptr<Window> {
    if (error) *error = what + ": " + SDL_GetError();
    return nullptr;
  };
  // Video stays up once started, for the rest of the process: shutting it
  // down unloads the GL driver, which the next window (a capture, a test)
  // would load and start again.
  LimitSoftwareRendererThreads();  // before the first context loads the driver
  if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    return fail("cannot open a display");
  std::unique_ptr<Window> w(new Window());
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  flags |= desc.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
  if (desc.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (desc.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  const int x = desc.position ? desc.position->x : static_cast<int>(SDL_WINDOWPOS_CENTERED);
  const int y = desc.position ? desc.position->y : static_cast<int>(SDL_WINDOWPOS_CENTERED);
  w->window_ = SDL_CreateWindow(desc.title.c_str(), x, y, desc.width, desc.height, flags);
  if (!w->window_) return fail("cannot create the window");
  w->context_ = SDL_GL_CreateContext(w->window_);
  if (!w->context_) {
    auto result = fail("no OpenGL 3.3 core context");
    return result;  // the destructor closes the window and the video subsystem
  }
  SDL_GL_MakeCurrent(w->window_, w->context_);
  SDL_GL_SetSwapInterval(desc.vsync ? 1 : 0);
  w->fullscreen_ = desc.fullscreen;
  return w;
}

// The context goes before the window it was created for. Either may be null when Open gave up
// halfway.
Window::~Window() {
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
}

glm::ivec2 Window::drawableSize() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return {w, h};
}

glm::ivec2 Window::position() const {
  int x = 0, y = 0;
  SDL_GetWindowPosition(window_, &x, &y);
  return {x, y};
}

glm::ivec2 Window::size() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return {w, h};
}

void Window::SwapBuffers() { SDL_GL_SwapWindow(window_); }

void Window::SetFullscreen(bool fullscreen) {
  // Asking for the present mode does nothing, and the flag changes only when SDL reports success,
  // so fullscreen() keeps telling the real mode after a refused switch.
  if (fullscreen == fullscreen_) return;
  if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0)
    fullscreen_ = fullscreen;
}

int Window::refreshRate() const {
  SDL_DisplayMode mode{};
  const int display = SDL_GetWindowDisplayIndex(window_);
  if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
  return mode.refresh_rate > 0 ? mode.refresh_rate : 0;
}

std::string Window::rendererName() const {
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  return name ? name : "unknown";
}

}  // namespace Engine
