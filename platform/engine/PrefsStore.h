#pragma once
// The key-value preference store of one world, kept in "prefs.json" in the
// data folder. Changes are written at the end of the frame in which they were
// made, on Save() and at quit, always by atomic replace. A write that fails is
// tried again with the next change or after RetrySeconds, and at quit.
//
// A file that was read and found damaged is set aside as "prefs.json.bad" and
// the store starts empty. A file that cannot be read at all (no permission, an
// I/O error) is left alone: one error line gives the reason, and the store
// lives in memory for the run without ever writing over it. Without a data
// folder, or while another copy of the program holds it, the store is not written.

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
  /// Seconds between attempts while writes keep failing and nothing changes.
  static constexpr double RetrySeconds = 5.0;

  explicit PrefsStore(World& world);
  /// `readOnly`: the file is read but never written.
  explicit PrefsStore(std::filesystem::path file, bool readOnly = false);
  ~PrefsStore() override;

  PhaseMask phases() const override { return PhaseBit(SystemPhase::EndOfFrame); }
  void Run(SystemPhase) override;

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
  /// True while the last write failed and a change is only in memory.
  bool saveFailing() const { return failing_; }
  /// The file the store lives in (empty: memory only).
  const std::filesystem::path& file() const { return file_; }

 private:
  using Value = std::variant<int, float, std::string>;
  void Load();
  void Set(std::string_view key, Value v);
  void Changed();
  std::filesystem::path file_;
  std::map<std::string, Value, std::less<>> values_;
  bool dirty_ = false;
  bool writeRefused_ = false;  // the file must stay as it is for this run
  bool failing_ = false;
  double retryAt_ = 0;         // steady-clock seconds of the next attempt after a failure
};

}  // namespace Engine
