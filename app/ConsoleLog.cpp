#include "app/ConsoleLog.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/engine/Printable.h"
#include "platform/engine/World.h"

namespace App {

namespace {
// A line long enough for a fault that quotes a path and a value, short enough to read.
constexpr std::size_t kLineBound = 2000;
}  // namespace

ConsoleLog::ConsoleLog(Engine::LogLevel minimum, bool withTime)
    : sink_(Engine::Log::AddSink([minimum, withTime](Engine::LogLevel level, std::string_view text) {
        if (level < minimum) return;
        if (withTime) {
          const Engine::World* w = Engine::World::Current();
          int frame = w ? std::max(0, w->clock().frameCount()) : 0;
          double t = w ? w->clock().frameStartTime() : 0.0;
          std::printf("[f=%d t=%.3f] ", frame, t);
        }
        // One entry is one line, whatever text from files it quotes.
        const std::string line = Engine::Printable(text, kLineBound);
        std::printf("[%s] %s\n", Engine::LevelName(level).data(), line.c_str());
        std::fflush(stdout);
      })) {}

}  // namespace App
