#include "platform/render/ShaderSource.h"

#include "platform/render/Gl.h"

namespace Engine {

std::string_view ShaderHeader(GlslDialect dialect) {
  switch (dialect) {
    case GlslDialect::Desktop: return "#version 330 core\n";
    case GlslDialect::Es:
      // ES has no default float precision in fragment shaders and none at all
      // for shadow samplers; highp everywhere keeps the two dialects alike.
      return "#version 300 es\n"
             "precision highp float;\n"
             "precision highp int;\n"
             "precision highp sampler2D;\n"
             "precision highp sampler2DShadow;\n";
  }
  return {};
}

GlslDialect CurrentGlslDialect() {
#ifdef __EMSCRIPTEN__
  return GlslDialect::Es;
#else
  return epoxy_is_desktop_gl() ? GlslDialect::Desktop : GlslDialect::Es;
#endif
}

std::string ShaderSource(std::string_view body) {
  std::string source(ShaderHeader(CurrentGlslDialect()));
  source += body;
  return source;
}

}  // namespace Engine
