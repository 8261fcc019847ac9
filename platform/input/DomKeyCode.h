#pragma once

#include <string_view>

#include "platform/input/KeyCode.h"

namespace Engine {

/// The KeyCode of a browser key event's `code` (the key's place on the
/// keyboard: "KeyA", "Digit1", "ArrowUp", "Space", "ShiftLeft"), or of its
/// `key` for the keys that have no place ("GoBack", "BrowserBack": a phone's
/// back key, reported as Escape like SDL's AC_BACK). KeyCode::None for keys
/// the program ignores.
KeyCode KeyCodeFromDom(std::string_view code, std::string_view key);

}  // namespace Engine
