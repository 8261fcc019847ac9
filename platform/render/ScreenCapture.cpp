/*
 * Checks a screenshot request and queues it in the current World's RenderRegistry; no picture is
 * read here. Runs without a window, and relative paths without a data folder, end in a warning and
 * queue nothing.
 */
#include "platform/render/ScreenCapture.h"

#include <algorithm>
#include <filesystem>

#include <fmt/format.h>

#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/render/RenderRegistry.h"

namespace Engine {

void ScreenCapture::CaptureScreenshot(const std::string& filename, int superSize) {
  World& world = World::Require();
  RenderRegistry& registry = world.Get<RenderRegistry>();
  if (!registry.hasWindow) {
    Debug::LogWarning(fmt::format("screenshot {} not taken: this run has no window", filename));
    return;
  }
  std::filesystem::path path(filename);
  if (path.is_relative()) {
    const std::filesystem::path& data = world.config().dataDir;
    if (data.empty()) {
      Debug::LogWarning(fmt::format("screenshot {} not taken: this run keeps no data folder", filename));
      return;
    }
    path = data / path;
  }
  // The path is already resolved here, and a superSize of 0 or less becomes 1.
  registry.captures.push_back({path.string(), std::max(superSize, 1)});
}

}  // namespace Engine
