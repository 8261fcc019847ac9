#pragma once
// The key-value preference store of the current world (see PrefsStore.h):
// persisted in the data folder, saved on change at the end of the frame, on
// Save() and at quit. A getter answers `fallback` when the key is absent or
// holds another kind of value.

#include <string>
#include <string_view>

namespace Engine {

class PlayerPrefs {
 public:
  static int GetInt(std::string_view key, int fallback = 0);
  static void SetInt(std::string_view key, int value);
  static float GetFloat(std::string_view key, float fallback = 0);
  static void SetFloat(std::string_view key, float value);
  static std::string GetString(std::string_view key, std::string_view fallback = {});
  static void SetString(std::string_view key, std::string value);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  /// Writes now if anything changed.
  static void Save();
};

}  // namespace Engine
