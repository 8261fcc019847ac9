#pragma once
// The OpenGL entry points, loaded by libepoxy. Only the renderer's .cpp files
// include this; headers keep GL names out of the layers above.

#include <epoxy/gl.h>
