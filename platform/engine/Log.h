#pragma once
// The debug log: three levels, any number of sinks.
//
// Lines go to every installed sink; with no sink installed they go to stderr,
// so nothing is ever lost silently. The program's console sink (app/) formats
// them as "[info] text"; tests capture them with LogCapture. Thread-safe.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Signal.h"

namespace Engine {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

/// "info", "warning" or "error".
std::string_view LevelName(LogLevel level);

/// One recorded line.
struct LogLine {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;
  /// Installs a sink until the returned connection goes.
  [[nodiscard]] static Connection AddSink(Sink sink);
  /// Sends one line to every sink.
  static void Write(LogLevel level, std::string_view text);
};

/// The engine's logging entry points.
struct Debug {
  static void Log(std::string_view text) { Engine::Log::Write(LogLevel::Info, text); }
  static void LogWarning(std::string_view text) { Engine::Log::Write(LogLevel::Warning, text); }
  static void LogError(std::string_view text) { Engine::Log::Write(LogLevel::Error, text); }
};

/// Records every line written while it lives (tests).
class LogCapture {
 public:
  LogCapture();
  const std::vector<LogLine>& lines() const { return lines_; }
  /// The texts only, optionally of one level.
  std::vector<std::string> texts() const;
  std::vector<std::string> texts(LogLevel level) const;
  /// True when some line's text equals `text` exactly.
  bool Contains(std::string_view text) const;
  /// Number of lines at `level`.
  size_t Count(LogLevel level) const;
  void Clear() { lines_.clear(); }

 private:
  std::vector<LogLine> lines_;
  Connection sink_;
};

}  // namespace Engine
