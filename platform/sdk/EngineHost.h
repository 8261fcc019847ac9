#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/sdk/Host.h"

namespace Engine {
class World;
}

namespace Sdk {

/// The stand-ins' host in a running program: the engine's real-time clock,
/// the world's data folder, its file helpers and its log. A world without a
/// data folder keeps nothing on disk: writes are dropped as if they succeeded.
///
/// Appends are held until Flush (once a frame, and when the host goes), so a
/// frame with many events replaces each log file once instead of once per
/// event; a failed write is reported by the engine's file helper and what it
/// held is tried again with the next flush.
class EngineHost : public Host {
public:
  explicit EngineHost(Engine::World& world) : _world(world) {}

  double Now() const override;
  std::filesystem::path DataFolder() const override;
  bool Append(const std::filesystem::path& path, std::string_view text) override;
  bool WriteAtomic(const std::filesystem::path& path, std::string_view text) override;
  void Flush() override;
  void Log(LogLevel level, std::string_view text) override;
  ~EngineHost() override { Flush(); }

private:
  Engine::World& _world;
  std::vector<std::pair<std::filesystem::path, std::string>> _pending;  ///< per file, in first-append order
};

}  // namespace Sdk
