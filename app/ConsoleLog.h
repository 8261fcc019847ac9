#pragma once
// The program's log sink: one line per entry on standard output,
// "[info] text", with --log-time prefixed by "[f=42 t=0.700] " (frame number
// and simulated time of the frame the line was written in).

#include "platform/engine/Log.h"
#include "platform/engine/Signal.h"

namespace App {

class ConsoleLog {
 public:
  ConsoleLog(Engine::LogLevel minimum, bool withTime);

 private:
  Engine::Connection sink_;
};

}  // namespace App
