#pragma once
// The key-value preference store of one world, kept in "prefs.json" in the
// data folder. Changes are written at the end of the frame in which they were
// made, on Save() and at quit, always by atomic replace. A file that cannot be
// read is set aside as "prefs.json.bad" (never silently overwritten) and the
// store starts empty. Without a data folder the store lives in memory only.

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "platform/engine/System.h"

namespace Engine {

class World;

class PrefsStore : public System {
 public:
  explicit PrefsStore(World& world);
  explicit PrefsStore(std::filesystem::path file);
  ~PrefsStore() override;

  PhaseMask phases() const override { return PhaseBit(SystemPhase::EndOfFrame); }
  void Run(SystemPhase) override {
    if (dirty_) Save();
  }

  int GetInt(std::string_view key, int fallback) const;
  void SetInt(std::string_view key, int value);
  float GetFloat(std::string_view key, float fallback) const;
  void SetFloat(std::string_view key, float value);
  std::string GetString(std::string_view key, std::string_view fallback) const;
  void SetString(std::string_view key, std::string value);
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();
  /// Writes the store now if it changed; false when the write failed.
  bool Save();
  /// The file the store lives in (empty: memory only).
  const std::filesystem::path& file() const { return file_; }

 private:
  using Value = std::variant<int, float, std::string>;
  void Load();
  void Set(std::string_view key, Value v);
  std::filesystem::path file_;
  std::map<std::string, Value, std::less<>> values_;
  bool dirty_ = false;
};

}  // namespace Engine
