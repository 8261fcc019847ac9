#include "platform/sdk/EngineHost.h"


#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"

namespace Sdk {

double EngineHost::Now() const { return Engine::Time::realtimeSinceStartup(); }

std::filesystem::path EngineHost::DataFolder() const { return _world.config().dataDir; }

bool EngineHost::Append(const std::filesystem::path& path, std::string_view text) {
  if (DataFolder().empty()) return true;
  for (auto& [file, held] : _pending) {
    if (file == path) {
      held.append(text);
      return true;
    }
  }
  _pending.emplace_back(path, std::string(text));
  return true;
}

void EngineHost::Flush() {
  for (auto& [file, held] : _pending) (void)Engine::Files::AppendAtomic(file, held);
  _pending.clear();
}

bool EngineHost::WriteAtomic(const std::filesystem::path& path, std::string_view text) {
  if (DataFolder().empty()) return true;
  return Engine::Files::WriteAtomic(path, text).ok();
}

void EngineHost::Log(LogLevel level, std::string_view text) {
  switch (level) {
    case LogLevel::Info: Engine::Debug::Log(text); return;
    case LogLevel::Warning: Engine::Debug::LogWarning(text); return;
    case LogLevel::Error: Engine::Debug::LogError(text); return;
  }
}

}  // namespace Sdk
