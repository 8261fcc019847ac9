#pragma once
// The picture's half of LiveBackends, the same over SDL and in the browser:
// the renderer opens on the run's window (or canvas) and takes its captures.

#include <memory>
#include <string>
#include <utility>

#include <fmt/format.h>

#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Window.h"

namespace App::Live {

inline bool OpenRenderer(Engine::World& world, const Engine::WindowDesc& desc, std::string* error) {
  std::unique_ptr<Engine::RenderSystem> renderer = Engine::RenderSystem::Open(world, desc, error);
  if (!renderer) return false;
  world.Provide<Engine::RenderSystem>(std::move(renderer));
  return true;
}

inline bool CaptureWithRenderer(Engine::World& world, const std::string& path) {
  Engine::RenderSystem* renderer = world.Find<Engine::RenderSystem>();
  if (!renderer) {
    Engine::Debug::LogError(fmt::format("screenshot {} not taken: this run has no window", path));
    return false;
  }
  return renderer->CaptureNow(path);
}

}  // namespace App::Live
