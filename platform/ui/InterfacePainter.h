#pragma once

#include "platform/engine/System.h"

namespace Engine {

class World;

/// Turns the interface into the renderer's overlay once per frame, after the
/// after-all-updates rules (so fades and layout changes of this frame show).
/// Works only while a window shows the picture, unless told to always paint
/// (tests that look at the overlay).
class InterfacePainter : public System {
 public:
  explicit InterfacePainter(World& world) : world_(world) {}
  PhaseMask phases() const override { return PhaseBit(SystemPhase::LateFrame); }
  void Run(SystemPhase phase) override;
  bool alwaysPaint = false;

 private:
  World& world_;
};

}  // namespace Engine
