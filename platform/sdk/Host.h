#pragma once

#include <filesystem>
#include <string_view>

namespace Sdk {

/// Severity of a line the stand-ins write to the program's log.
enum class LogLevel { Info, Warning, Error };

/// What the stand-ins need from the program around them: a clock, the data
/// folder, a way to append to a file there, and the log. The engine provides
/// one (EngineHost); tests may provide their own.
class Host {
public:
  virtual ~Host() = default;
  /// Real seconds since the program started (not scaled, not paused).
  virtual double Now() const = 0;
  /// The folder for the event logs and the stand-ins' settings files.
  virtual std::filesystem::path DataFolder() const = 0;
  /// Appends `text` to the file at `path`, creating it; false when that failed.
  /// A host may hold appends back until Flush.
  virtual bool Append(const std::filesystem::path& path, std::string_view text) = 0;
  /// Writes the appends held back, if any.
  virtual void Flush() {}
  /// Replaces the file at `path` by `text` atomically; false when that failed.
  virtual bool WriteAtomic(const std::filesystem::path& path, std::string_view text) = 0;
  /// Writes one line to the program's log.
  virtual void Log(LogLevel level, std::string_view text) = 0;
};

}  // namespace Sdk
