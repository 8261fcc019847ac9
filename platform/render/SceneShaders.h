#pragma once
// GLSL sources of the 3D passes (GLSL 3.30 core; nothing that OpenGL ES 3
// lacks apart from the version line).

namespace Engine::SceneShaders {

extern const char* const kLitVertex;
extern const char* const kLitFragment;
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;

}  // namespace Engine::SceneShaders
