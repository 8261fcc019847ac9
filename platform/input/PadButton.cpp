/*
 * Finds a gamepad button by comparing the given name, ignoring letter case, with a fixed table,
 * and returns none when no entry matches.
 */
#include "platform/input/PadButton.h"

#include <array>
#include <cctype>

namespace Engine {

std::optional<PadButton> PadButtonFromName(std::string_view name) {
  // The order must match the PadButton enum, because the index found is cast straight to it.
  static constexpr std::array<std::string_view, static_cast<std::size_t>(PadButton::Count)> kNames = {
      "South", "East", "West", "North", "Start", "Back", "DPadUp", "DPadDown", "DPadLeft", "DPadRight",
      "LeftShoulder", "RightShoulder", "RightTrigger"};
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    const std::string_view known = kNames[i];
    if (known.size() != name.size()) continue;
    bool same = true;
    for (std::size_t c = 0; c < name.size() && same; ++c)
      same = std::tolower(static_cast<unsigned char>(known[c])) == std::tolower(static_cast<unsigned char>(name[c]));
    if (same) return static_cast<PadButton>(i);
  }
  return std::nullopt;
}

}  // namespace Engine
