#pragma once
// The build's built-in secrets and identifiers (the save file's pass phrase,
// the ad application key, attribution tokens, ...), kept out of the code in
// one settings file: settings.json in the content folder, one JSON object of
// text values:
//
//   {"Passphase": "...", "AdAppKey": "..."}
//
// The file is read on each request (requests are rare), so a test or a
// --content run with another folder sees its own file. Values are secrets:
// nothing here logs, prints or stores one, and errors name only the key and
// the file.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Kestrane {

class Settings {
 public:
  /// Name of the settings file inside the content folder.
  static constexpr std::string_view FileName = "settings.json";

  /// What a lookup found: the value, or why there is none.
  struct Lookup {
    std::optional<std::string> value;
    std::string error;  ///< names the key and the file, never a value; empty when found
  };

  /// The text setting `key` from the current world's content folder; none,
  /// with one error line, when the file is missing or malformed or holds no
  /// text under `key`.
  static std::optional<std::string> Text(std::string_view key);

  /// The text setting `key` from the settings file in `contentDir`; logs nothing.
  static Lookup Find(const std::filesystem::path& contentDir, std::string_view key);
};

}  // namespace Kestrane
