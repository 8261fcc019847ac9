#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/render/SceneFrame.h"

namespace Engine {

/// A perspective camera placed by its object's transform, looking along +Z.
/// Every enabled camera draws, lowest `depth` first; the later ones draw over.
class Camera : public Behaviour {
 public:
  float fieldOfView = 60.0f;     ///< vertical, degrees (1..179)
  float nearClipPlane = 0.3f;    ///< world units, > 0
  float farClipPlane = 1000.0f;  ///< world units, > near
  float depth = 0.0f;            ///< drawing order among cameras
  ClearMode clearFlags = ClearMode::Sky;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};  ///< for ClearMode::SolidColor
  Color skyTop{0.36f, 0.62f, 0.93f, 1.0f};            ///< the sky straight up
  Color skyHorizon{0.80f, 0.90f, 0.98f, 1.0f};        ///< the sky at the horizon, and the fog
  Color skyGround{0.70f, 0.78f, 0.82f, 1.0f};         ///< below the horizon
  bool fog = true;
  float fogStart = 40.0f;  ///< distance from the camera where the fog begins
  float fogEnd = 160.0f;   ///< distance where only fog is left

  /// The enabled camera tagged "MainCamera" (else the first enabled one); none without cameras.
  static Camera* main();

  /// Where a world point appears on the screen: pixels from the bottom-left
  /// corner, z the distance in front of the camera (negative behind it).
  Vector3 WorldToScreenPoint(Vector3 world) const;
  /// The view this camera gives the renderer.
  ViewDesc View() const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace Engine
