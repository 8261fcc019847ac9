// The renderer's shaders are one set of bodies for OpenGL 3.3 core and for
// OpenGL ES 3.0 (the web build): each must compile and link under both
// headers. The ES context comes from the same driver (Mesa offers both);
// without a display or an ES context the case skips.

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "platform/render/OverlayRenderer.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/ShaderSource.h"
#include "platform/render/Window.h"

namespace Engine {
namespace {

// A hidden window with a current context of the given dialect.
class DialectContext {
 public:
  explicit DialectContext(GlslDialect dialect) {
    // Opening a window brings SDL's video up the way the game does.
    probe_ = Window::Open({.width = 16, .height = 16, .visible = false, .vsync = false}, &error_);
    if (!probe_) return;
    if (dialect == GlslDialect::Desktop) {
      ok_ = true;
      return;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    window_ = SDL_CreateWindow("es", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (window_) context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
      error_ = std::string("no OpenGL ES 3.0 context: ") + SDL_GetError();
      return;
    }
    SDL_GL_MakeCurrent(window_, context_);
    ok_ = true;
  }
  ~DialectContext() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    if (probe_) SDL_GL_MakeCurrent(nullptr, nullptr);
  }
  bool ok() const { return ok_; }
  const std::string& error() const { return error_; }

 private:
  std::unique_ptr<Window> probe_;
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  bool ok_ = false;
  std::string error_;
};

class ShaderDialectTest : public ::testing::TestWithParam<GlslDialect> {};

TEST_P(ShaderDialectTest, EveryRendererBuildsItsShadersInTheContextsDialect) {
  DialectContext context(GetParam());
  if (!context.ok()) GTEST_SKIP() << context.error();
  ASSERT_EQ(CurrentGlslDialect(), GetParam());
  std::string error;
  {
    SceneRenderer scene;
    EXPECT_TRUE(scene.Init(&error)) << error;
  }
  {
    OverlayRenderer overlay;
    EXPECT_TRUE(overlay.Init(&error)) << error;
  }
}

INSTANTIATE_TEST_SUITE_P(Dialects, ShaderDialectTest,
                         ::testing::Values(GlslDialect::Desktop, GlslDialect::Es),
                         [](const auto& info) {
                           return info.param == GlslDialect::Desktop ? "Desktop" : "Es";
                         });

}  // namespace
}  // namespace Engine
