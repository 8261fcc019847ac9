#pragma once
// GLSL bodies of the 3D passes, without a version line (ShaderSource.h adds
// the header of the context's dialect).

namespace Engine::SceneShaders {

extern const char* const kLitVertex;
extern const char* const kLitFragment;
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;

}  // namespace Engine::SceneShaders
