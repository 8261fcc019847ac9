// Draws the toy town and saves it: `toy_scene_capture OUT.png [objects] [t] [superSize]`.
// Used to judge the renderer's look by eye.

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "ToyScene.h"
#include "platform/engine/World.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/ScreenCapture.h"
#include "platform/render/Window.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s OUT.png [objects] [t] [superSize]\n", argv[0]);
    return 2;
  }
  const int objects = argc > 2 ? std::atoi(argv[2]) : 500;
  const float t = argc > 3 ? static_cast<float>(std::atof(argv[3])) : 0.1f;
  const int superSize = argc > 4 ? std::atoi(argv[4]) : 1;
  Engine::WorldConfig config;
  config.headless = false;
  Engine::World world(config);
  std::string error;
  auto rs = Engine::RenderSystem::Open(world, {.visible = false, .vsync = false}, &error);
  if (!rs) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  world.Provide<Engine::RenderSystem>(std::move(rs));
  Engine::Bench::BuildToyTown(objects, t);
  Engine::ScreenCapture::CaptureScreenshot(std::filesystem::absolute(argv[1]).string(), superSize);
  world.Step();
  const auto& stats = world.Find<Engine::RenderSystem>()->lastStats();
  std::printf("%s: %d objects, %d draw calls\n", world.Find<Engine::RenderSystem>()->window().rendererName().c_str(),
              stats.objects, stats.drawCalls);
  return 0;
}
