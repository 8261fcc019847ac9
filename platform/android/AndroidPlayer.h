#pragma once

#include <string_view>

namespace Android {

/// The engine's Android player class; its static field "currentActivity" is
/// the activity the game runs in.
inline constexpr std::string_view PlayerClassName = "stackway.android.Player";

}  // namespace Android
