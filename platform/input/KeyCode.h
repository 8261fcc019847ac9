#pragma once

#include <optional>
#include <string_view>
#include "platform/engine/EnumValues.h"

namespace Engine {

/// Keyboard keys the program can ask about.
enum class KeyCode {
  None = 0,
  Backspace, Tab, Return, Escape, Space,
  UpArrow, DownArrow, RightArrow, LeftArrow,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
  Count
};
template <>
struct EnumValues<KeyCode> : EnumSpan<0, static_cast<int>(KeyCode::Count) - 1> {};

/// The key a name stands for, ignoring letter case: the key names of the input
/// timeline ("Up", "Space", "G", "F11") and the conventional short names
/// ("up", "space", "backspace", "escape", "return", "a", "1", "f11", "left shift").
std::optional<KeyCode> KeyCodeFromName(std::string_view name);

/// A readable name of a key ("Space", "Up", "G").
std::string_view KeyCodeName(KeyCode key);

}  // namespace Engine
