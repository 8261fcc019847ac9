#pragma once
// What the renderer draws and what it was asked to do, kept apart from the
// renderer itself so headless runs and tests (which have no window) still
// track cameras, meshes and the interface's overlay, and know the screen size.
// Reached as world.Get<RenderRegistry>().

#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/EnabledList.h"
#include "platform/render/OverlayList.h"
#include "platform/render/WindowPlace.h"

namespace Engine {

class Camera;
class Light;
class MeshRenderer;
class RoadRenderer;

class RenderRegistry {
 public:
  EnabledList<Camera> cameras;
  EnabledList<Light> lights;
  EnabledList<MeshRenderer> meshes;
  EnabledList<RoadRenderer> roads;

  /// The interface picture of this frame, filled by the interface layer.
  OverlayList overlay;

  /// The screen's size in pixels: the window's drawable size, or the
  /// configured size of a headless run (540 x 960 unless set).
  glm::ivec2 screenSize{540, 960};
  /// True while a window shows the picture.
  bool hasWindow = false;
  /// Whether the window fills the display, as the renderer last set it, and
  /// a switch asked for since (Screen::SetFullScreen), applied at the next frame.
  bool fullScreen = false;
  std::optional<bool> fullScreenRequest;
  /// The window's place as the renderer last saw it (its windowed place
  /// while full screen); none without a window.
  std::optional<WindowPlace> windowPlace;
  /// The window's display refresh rate in frames a second; 0 when unknown
  /// or when there is no window.
  int displayRefreshRate = 0;

  /// Screen captures asked for this frame; done after the frame is drawn.
  struct CaptureRequest {
    std::string path;  ///< where the PNG goes
    int superSize = 1; ///< each side this many times the screen's
  };
  std::vector<CaptureRequest> captures;
};

}  // namespace Engine
