#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/ui/Rect.h"

namespace Engine {

/// The root of an interface drawn over the 3D picture. Its rectangle covers
/// the screen and measures `referenceWidth` units across, whatever the
/// pixels (1080 by default: a 540-pixel-wide window shows it at half size),
/// and as many units tall as the screen's shape gives. Canvases draw in
/// `sortingOrder`, higher on top. Disabling a canvas hides its elements and
/// takes them out of pointer hits. A canvas under another canvas only gates
/// its own part of the tree.
class Canvas : public Behaviour {
 public:
  float referenceWidth = 1080.0f;
  int sortingOrder = 0;
  /// Presses that start on this canvas's elements are the interface's alone:
  /// the game's pointer queries do not see them (a pause button, a modal
  /// panel), so no hold starts from them.
  bool claimsPresses = false;

  /// Screen pixels per reference unit.
  float scaleFactor() const;
  /// The screen's width and height in pixels.
  int pixelWidth() const;
  int pixelHeight() const;
  /// The canvas rectangle in its own space (its centre at the origin), in units.
  Rect rect() const;
  /// True when no canvas above it in the hierarchy exists.
  bool isRootCanvas() const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace Engine
