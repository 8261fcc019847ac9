#pragma once
// The OpenGL entry points: OpenGL 3.3 core loaded by libepoxy on the desktop,
// OpenGL ES 3.0 (WebGL 2) in the browser. Only the renderer's .cpp files
// include this; headers keep GL names out of the layers above. Which
// shading-language dialect goes with it is ShaderSource.h's affair.

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
