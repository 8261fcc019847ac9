/*
 * Turns a browser key event into a KeyCode, trying the physical `code` first: letters, digits and
 * function keys are computed, other names come from a table. The `key` text is a last resort for
 * back keys.
 */
#include "platform/input/DomKeyCode.h"

#include <array>
#include <utility>

namespace Engine {
namespace {

// Relies on the enum values of each range being consecutive: "KeyC" gives 'C' - 'A' = 2, so A + 2.
KeyCode Offset(KeyCode first, int by) { return static_cast<KeyCode>(static_cast<int>(first) + by); }

constexpr std::array<std::pair<std::string_view, KeyCode>, 17> kNamed{{
    {"Backspace", KeyCode::Backspace}, {"Tab", KeyCode::Tab},
    {"Enter", KeyCode::Return}, {"NumpadEnter", KeyCode::Return},
    {"Escape", KeyCode::Escape}, {"Space", KeyCode::Space},
    {"ArrowUp", KeyCode::UpArrow}, {"ArrowDown", KeyCode::DownArrow},
    {"ArrowLeft", KeyCode::LeftArrow}, {"ArrowRight", KeyCode::RightArrow},
    {"ShiftLeft", KeyCode::LeftShift}, {"ShiftRight", KeyCode::RightShift},
    {"ControlLeft", KeyCode::LeftControl}, {"ControlRight", KeyCode::RightControl},
    {"AltLeft", KeyCode::LeftAlt}, {"AltRight", KeyCode::RightAlt},
    {"BrowserBack", KeyCode::Escape},
}};

}  // namespace

KeyCode KeyCodeFromDom(std::string_view code, std::string_view key) {
  if (code.size() == 4 && code.starts_with("Key") && code[3] >= 'A' && code[3] <= 'Z')
    return Offset(KeyCode::A, code[3] - 'A');
  if (code.size() == 6 && code.starts_with("Digit") && code[5] >= '0' && code[5] <= '9')
    return Offset(KeyCode::Alpha0, code[5] - '0');
  if ((code.size() == 2 || code.size() == 3) && code[0] == 'F' && code[1] >= '1' && code[1] <= '9') {
    // "F5" gives 5 and "F10" gives 1 * 10 + 0 = 10, thus F1 + 9. "F13" has the right shape but is
    // out of range, so it yields None without consulting `key`.
    const int n = code.size() == 2 ? code[1] - '0' : (code[1] - '0') * 10 + (code[2] - '0');
    if (code.size() == 3 && (code[2] < '0' || code[2] > '9')) return KeyCode::None;
    if (n >= 1 && n <= 12) return Offset(KeyCode::F1, n - 1);
    return KeyCode::None;
  }
  for (const auto& [name, k] : kNamed)
    if (code == name) return k;
  if (key == "GoBack" || key == "BrowserBack") return KeyCode::Escape;
  return KeyCode::None;
}

}  // namespace Engine
