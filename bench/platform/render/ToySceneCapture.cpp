// Draws the toy scene into a PNG: `toy_scene_capture OUT.png [objects] [t]`.
// Used to judge the renderer's look by eye.

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "ToyScene.h"
#include "platform/render/PngEncoder.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/Window.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s OUT.png [objects] [t]\n", argv[0]);
    return 2;
  }
  const int objects = argc > 2 ? std::atoi(argv[2]) : 500;
  const float t = argc > 3 ? static_cast<float>(std::atof(argv[3])) : 0.1f;
  std::string error;
  auto window = Engine::Window::Open({.visible = false}, &error);
  if (!window) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  Engine::SceneRenderer renderer;
  if (!renderer.Init(&error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  const glm::ivec2 size(540, 960);
  auto target = Engine::RenderTarget::Create(size, &error);
  auto meshes = Engine::Bench::UploadToyMeshes();
  target->Bind();
  renderer.Render(Engine::Bench::BuildToyScene(meshes, objects, t), size);
  const std::string png = Engine::EncodePng(Engine::ReadPixels(size), size.x, size.y);
  std::ofstream(argv[1], std::ios::binary) << png;
  std::printf("%s: %d draw calls\n", window->rendererName().c_str(), renderer.lastDrawCalls());
  return 0;
}
