#pragma once
// The buttons of a gamepad, named by where they sit rather than by their
// print (the face buttons differ between makers): South is the bottom face
// button (A on most pads), East the right one. The right trigger counts as a
// button once it is pulled past half way.

#include <optional>
#include <string_view>

namespace Engine {

enum class PadButton {
  South, East, West, North,
  Start, Back,
  DPadUp, DPadDown, DPadLeft, DPadRight,
  LeftShoulder, RightShoulder,
  RightTrigger,
  Count
};

/// The button a name stands for ("South", "Start", "DPadUp", "RightTrigger"),
/// ignoring letter case.
std::optional<PadButton> PadButtonFromName(std::string_view name);

}  // namespace Engine
