#pragma once
// The remote configuration a developer serves to the game-analytics stand-in:
// a JSON object of key/value texts, for example
//   {"interstitial_capping_time": "30", "banner_enabled": "FALSE"}
// Numbers and booleans are accepted and kept as the text they are written as,
// since the service itself only ever hands out texts.

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace Sdk {

/// Outcome of reading a remote configuration: the values, or why there are none.
struct RemoteConfigFile {
  std::map<std::string, std::string, std::less<>> values;
  /// Empty when the text was read; otherwise one line naming the source and the fault.
  std::string error;

  /// Reads `text`; `source` names it in the error (a file name).
  static RemoteConfigFile Parse(std::string_view text, std::string_view source);
  /// Reads the file at `path`; a missing or unreadable file is an error.
  static RemoteConfigFile Load(const std::filesystem::path& path);
};

}  // namespace Sdk
