/*
 * Translates between key names and KeyCode values in both directions. Letters, digits and function
 * keys are computed by offset from the first key of their run, so those runs in the enum must stay
 * contiguous and in order. The remaining keys go through the kNames table, which KeyCodeFromName
 * searches by name and KeyCodeName by key.
 */
#include "platform/input/KeyCode.h"

#include <array>
#include <cctype>
#include <string>

namespace Engine {
namespace {

struct Named {
  std::string_view name;
  KeyCode key;
};

// The first entry for a key is its readable name; the others are aliases.
constexpr std::array kNames = {
    Named{"Backspace", KeyCode::Backspace}, Named{"Tab", KeyCode::Tab},
    Named{"Return", KeyCode::Return},       Named{"Enter", KeyCode::Return},
    Named{"Escape", KeyCode::Escape},       Named{"Esc", KeyCode::Escape},
    Named{"Space", KeyCode::Space},         Named{"Up", KeyCode::UpArrow},
    Named{"UpArrow", KeyCode::UpArrow},     Named{"Down", KeyCode::DownArrow},
    Named{"DownArrow", KeyCode::DownArrow}, Named{"Right", KeyCode::RightArrow},
    Named{"RightArrow", KeyCode::RightArrow}, Named{"Left", KeyCode::LeftArrow},
    Named{"LeftArrow", KeyCode::LeftArrow}, Named{"Left Shift", KeyCode::LeftShift},
    Named{"LeftShift", KeyCode::LeftShift}, Named{"Right Shift", KeyCode::RightShift},
    Named{"RightShift", KeyCode::RightShift}, Named{"Left Ctrl", KeyCode::LeftControl},
    Named{"LeftControl", KeyCode::LeftControl}, Named{"Right Ctrl", KeyCode::RightControl},
    Named{"RightControl", KeyCode::RightControl}, Named{"Left Alt", KeyCode::LeftAlt},
    Named{"LeftAlt", KeyCode::LeftAlt},     Named{"Right Alt", KeyCode::RightAlt},
    Named{"RightAlt", KeyCode::RightAlt},
};

// The casts to unsigned char matter: tolower is undefined for a negative char, which a non-ASCII
// byte can be.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

}  // namespace

// A single character is handled by offset, so "g" and "G" both give A + 6; any other single
// character falls through to the table, matches nothing there and gives none.
std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
  if (name.size() == 1) {
    const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    if (c >= 'A' && c <= 'Z') return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (c - 'A'));
    if (c >= '0' && c <= '9')
      return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (c - '0'));
  }
  // Names of two or three characters starting with F are settled here and never reach the table:
  // "f11" gives n = 11 and so F1 + 10, while "F0" and "F13" give none. A table entry of that shape
  // would not be found.
  if (name.size() >= 2 && name.size() <= 3 && (name[0] == 'F' || name[0] == 'f')) {
    int n = 0;
    for (char c : name.substr(1)) {
      if (c < '0' || c > '9') return std::nullopt;
      n = n * 10 + (c - '0');
    }
    if (n >= 1 && n <= 12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + n - 1);
    return std::nullopt;
  }
  for (const Named& entry : kNames)
    if (SameIgnoringCase(entry.name, name)) return entry.key;
  return std::nullopt;
}

std::string_view KeyCodeName(KeyCode key) {
  // Letters fill slots 0 to 25 and digits 26 to 35, so Alpha7 reads slot 33. The strings are
  // static because the function returns views into them, which must outlive the call.
  static const std::array<std::string, 36> singles = [] {
    std::array<std::string, 36> s;
    for (int i = 0; i < 26; ++i) s[static_cast<std::size_t>(i)] = std::string(1, static_cast<char>('A' + i));
    for (int i = 0; i < 10; ++i) s[static_cast<std::size_t>(26 + i)] = std::string(1, static_cast<char>('0' + i));
    return s;
  }();
  static const std::array<std::string, 12> functions = [] {
    std::array<std::string, 12> s;
    for (int i = 0; i < 12; ++i) s[static_cast<std::size_t>(i)] = "F" + std::to_string(i + 1);
    return s;
  }();
  const int k = static_cast<int>(key);
  if (k >= static_cast<int>(KeyCode::A) && k <= static_cast<int>(KeyCode::Z))
    return singles[static_cast<std::size_t>(k - static_cast<int>(KeyCode::A))];
  if (k >= static_cast<int>(KeyCode::Alpha0) && k <= static_cast<int>(KeyCode::Alpha9))
    return singles[static_cast<std::size_t>(26 + k - static_cast<int>(KeyCode::Alpha0))];
  if (k >= static_cast<int>(KeyCode::F1) && k <= static_cast<int>(KeyCode::F12))
    return functions[static_cast<std::size_t>(k - static_cast<int>(KeyCode::F1))];
  for (const Named& entry : kNames)
    if (entry.key == key) return entry.name;
  // Reached for None and Count; KeyCodeFromName does not accept this text back.
  return "None";
}

}  // namespace Engine
