#pragma once
// The live picture: owns the window and the GL renderers, and once per frame
// (in the Render phase, after the after-all-updates rules) draws every
// enabled camera's view of the scene, then the interface overlay, then does
// the screen captures asked for during the frame, then shows the frame.
// F11 switches between the window and full screen.
//
// Made by app/ (or a rendering test) and handed to the world:
//   auto rs = RenderSystem::Open(world, WindowDesc{}, &error);
//   if (rs) world.Provide<RenderSystem>(std::move(rs));
// Headless runs have none: nothing is drawn and captures are refused.

#include <array>
#include <memory>
#include <string>
#include <unordered_map>

#include <glm/glm.hpp>

#include "platform/engine/Ref.h"
#include "platform/engine/System.h"
#include "platform/render/PrimitiveKind.h"
#include "platform/render/RenderRegistry.h"
#include "platform/render/SceneFrame.h"

namespace Engine {

class GpuMesh;
class OverlayRenderer;
class RoadRenderer;
class SceneRenderer;
class Window;
class World;
struct WindowDesc;

class RenderSystem : public System {
 public:
  /// Opens the window and builds the renderers; null with the reason when
  /// there is no display or no OpenGL 3.3.
  static std::unique_ptr<RenderSystem> Open(World& world, const WindowDesc& desc, std::string* error);
  ~RenderSystem() override;

  PhaseMask phases() const override { return PhaseBit(SystemPhase::Render); }
  void Run(SystemPhase phase) override;

  Window& window() { return *window_; }

  /// Draws the scene as it stands and saves it as a PNG at `path` right
  /// away, outside the frame loop (the program's --screenshot at the end of a
  /// run). False, with an error line, when it cannot.
  bool CaptureNow(const std::string& path, int superSize = 1);

  /// Where the time of the last frame went, in milliseconds.
  struct FrameStats {
    double gatherMs = 0;   ///< collecting the objects to draw (our code)
    double prepareMs = 0;  ///< sorting and filling instance data (our code)
    double submitMs = 0;   ///< issuing GL calls until they return (mostly the driver)
    double finishMs = 0;  ///< waiting for the driver to finish the picture and show it
    int drawCalls = 0;
    int objects = 0;
  };
  const FrameStats& lastStats() const { return stats_; }
  /// Waits for the driver at the end of each frame, so finishMs holds the
  /// driver's whole share (benchmarks; costs a little latency).
  void setMeasureDriver(bool on) { measureDriver_ = on; }

 private:
  explicit RenderSystem(World& world);
  // Builds the draw list of every visible object (shared by every camera).
  void Gather(std::vector<DrawItem>& items, SceneFrame& lighting);
  // Draws every camera and the overlay into the bound framebuffer.
  void DrawPicture(glm::ivec2 size, float overlayScale);
  bool Capture(const RenderRegistry::CaptureRequest& request, glm::ivec2 screen);
  const GpuMesh* RoadMesh(RoadRenderer& road);

  World& world_;
  RenderRegistry& registry_;
  std::unique_ptr<Window> window_;
  std::unique_ptr<SceneRenderer> scene_;
  std::unique_ptr<OverlayRenderer> overlay_;
  std::array<std::unique_ptr<GpuMesh>, kPrimitiveKindCount> primitives_;
  struct RoadEntry {
    Ref<RoadRenderer> owner;
    std::uint64_t revision = 0;
    std::unique_ptr<GpuMesh> mesh;
  };
  std::unordered_map<const RoadRenderer*, RoadEntry> roads_;
  SceneFrame frame_;
  FrameStats stats_;
  bool measureDriver_ = false;
};

}  // namespace Engine
