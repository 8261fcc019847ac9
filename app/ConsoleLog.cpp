/*
 * Prints each log entry that reaches the minimum level as one flushed line.
 */
#include "app/ConsoleLog.h"

#include <cstdio>

#include "platform/engine/World.h"

namespace App {

ConsoleLog::ConsoleLog(Engine::LogLevel minimum, bool withTime)
    : sink_(Engine::Log::AddSink([minimum, withTime](Engine::LogLevel level, std::string_view text) {
        if (level < minimum) return;
        if (withTime) {
          const Engine::World* w = Engine::World::Current();
          // Without a current world the prefix reads f=0 t=0.000.
          int frame = w ? std::max(0, w->clock().frameCount()) : 0;
          double t = w ? w->clock().frameStartTime() : 0.0;
          std::printf("[f=%d t=%.3f] ", frame, t);
        }
        // A string_view need not end in a null character, so its length goes in as the precision.
        std::printf("[%s] %.*s\n", Engine::LevelName(level).data(), static_cast<int>(text.size()), text.data());
        std::fflush(stdout);
      })) {}

}  // namespace App
