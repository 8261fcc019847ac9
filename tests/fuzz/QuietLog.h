#pragma once
// Keeps a fuzz run's log off the console: nearly every input is faulty, and a
// line for each would bury the fuzzer's own report. Lines still go through the
// log's formatting, so a fault there is found too.

#include "platform/engine/Log.h"

namespace Fuzz {

inline void QuietLog() {
  static const Engine::Connection sink = Engine::Log::AddSink([](Engine::LogLevel, std::string_view) {});
}

}  // namespace Fuzz
