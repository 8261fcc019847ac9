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
      // A log that keeps failing holds no more than the file could take.
      if (held.size() + text.size() > Engine::ReadBound::kAppendLog) return false;
      held.append(text);
      return true;
    }
  }
  _pending.emplace_back(path, std::string(text));
  return true;
}

void EngineHost::Flush() {
  // What could not be appended stays held and goes with the next flush; the
  // file helper tells the failure at its own pace.
  std::erase_if(_pending, [](const auto& entry) { return Engine::Files::AppendAtomic(entry.first, entry.second).ok(); });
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
