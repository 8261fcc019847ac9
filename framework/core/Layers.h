#pragma once
// The engine's layer numbers that the framework uses, with their bit masks
// (mask = 1 << layer) for physics and camera queries.

namespace Kestrane {

struct Layers {
  static constexpr int Default = 0;
  static constexpr int TransparentFX = 1;
  static constexpr int Ignore_Raycast = 2;
  static constexpr int Water = 4;
  static constexpr int UI = 5;

  static constexpr int DefaultMask = 1 << Default;
  static constexpr int TransparentFXMask = 1 << TransparentFX;
  static constexpr int Ignore_RaycastMask = 1 << Ignore_Raycast;
  static constexpr int WaterMask = 1 << Water;
  static constexpr int UIMask = 1 << UI;
};

}  // namespace Kestrane
