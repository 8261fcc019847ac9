#pragma once
// Every GLSL source in the renderer is a body without a version line, written
// in the common ground of GLSL 3.30 core and GLSL ES 3.00: `texture()` only,
// `in`/`out` between stages (no layout qualifiers on them), a declared `out
// vec4` for the fragment colour, explicit float literals and conversions. The
// lines that differ between the two (version, default precisions) are added
// here and only here, for the dialect of the context the program is built in.

#include <string>
#include <string_view>

namespace Engine {

enum class GlslDialect {
  Desktop,  ///< OpenGL 3.3 core: "#version 330 core"
  Es,       ///< OpenGL ES 3.0 and WebGL 2: "#version 300 es" with precisions
};

/// The lines put before every shader body in `dialect`.
std::string_view ShaderHeader(GlslDialect dialect);
/// The dialect of the current GL context.
GlslDialect CurrentGlslDialect();
/// `body` with the header of the current context's dialect.
std::string ShaderSource(std::string_view body);

}  // namespace Engine
