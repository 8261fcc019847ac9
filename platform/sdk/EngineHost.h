#pragma once

#include "platform/sdk/Host.h"

namespace Engine {
class World;
}

namespace Sdk {

/// The stand-ins' host in a running program: the engine's real-time clock,
/// the world's data folder, its file helpers and its log. A world without a
/// data folder keeps nothing on disk: writes are dropped as if they succeeded.
class EngineHost : public Host {
public:
  explicit EngineHost(Engine::World& world) : _world(world) {}

  double Now() const override;
  std::filesystem::path DataFolder() const override;
  bool Append(const std::filesystem::path& path, std::string_view text) override;
  bool WriteAtomic(const std::filesystem::path& path, std::string_view text) override;
  void Log(LogLevel level, std::string_view text) override;

private:
  Engine::World& _world;
};

}  // namespace Sdk
