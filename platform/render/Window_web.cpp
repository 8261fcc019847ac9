// The window of the browser build: the page's canvas (#canvas) and a WebGL 2
// context on it (OpenGL ES 3.0). The page lays the canvas out and sets its
// pixel size (the screen's CSS size times the device pixel ratio, capped);
// the drawable size is read back every frame, so a turned phone or a resized
// browser window is followed at once. The browser shows each frame when the
// frame's callback returns, so swapping does nothing, and full screen is the
// browser's own affair. The SDL window pointer stays null here; the context's
// handle is kept in context_.

#include <emscripten/html5.h>
#include <emscripten/html5_webgl.h>

#include "platform/render/Gl.h"
#include "platform/render/Window.h"

namespace Engine {
namespace {

constexpr const char* kCanvas = "#canvas";

EMSCRIPTEN_WEBGL_CONTEXT_HANDLE Handle(void* context) {
  return static_cast<EMSCRIPTEN_WEBGL_CONTEXT_HANDLE>(reinterpret_cast<std::intptr_t>(context));
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowDesc&, std::string* error) {
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.majorVersion = 2;
  attributes.minorVersion = 0;
  attributes.alpha = false;  // the page behind never shows through
  attributes.depth = true;
  attributes.stencil = false;
  attributes.antialias = false;  // the desktop picture has no multisampling either
  attributes.premultipliedAlpha = false;
  attributes.preserveDrawingBuffer = false;
  attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
  attributes.failIfMajorPerformanceCaveat = false;  // a software renderer still plays
  attributes.enableExtensionsByDefault = true;
  const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(kCanvas, &attributes);
  if (context <= 0) {
    if (error) *error = "this browser offers no WebGL 2 on the page's canvas (error " + std::to_string(context) + ")";
    return nullptr;
  }
  if (emscripten_webgl_make_context_current(context) != EMSCRIPTEN_RESULT_SUCCESS) {
    emscripten_webgl_destroy_context(context);
    if (error) *error = "the WebGL 2 context cannot be made current";
    return nullptr;
  }
  std::unique_ptr<Window> w(new Window());
  w->context_ = reinterpret_cast<void*>(static_cast<std::intptr_t>(context));
  return w;
}

Window::~Window() {
  if (context_) emscripten_webgl_destroy_context(Handle(context_));
}

glm::ivec2 Window::drawableSize() const {
  int w = 0, h = 0;
  emscripten_get_canvas_element_size(kCanvas, &w, &h);
  return {w, h};
}

void Window::SwapBuffers() {}

// The page places the canvas; its CSS size is the window's size.
glm::ivec2 Window::position() const { return {0, 0}; }

glm::ivec2 Window::size() const {
  double w = 0, h = 0;
  emscripten_get_element_css_size(kCanvas, &w, &h);
  return {static_cast<int>(w), static_cast<int>(h)};
}

void Window::SetFullscreen(bool) {}

// The browser calls each frame at the display's refresh without telling its rate.
int Window::refreshRate() const { return 0; }

std::string Window::rendererName() const {
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  return name ? name : "unknown";
}

}  // namespace Engine
