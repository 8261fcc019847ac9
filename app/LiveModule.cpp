/*
 * Finds the shared library from the running program's real path, opens it and asks its entry
 * function for the backends. The outcome, good or bad, stays in one static that Load, Check and
 * Get all read. A failed attempt is therefore not repeated within the process, and its message
 * stays available.
 */
#include "app/LiveModule.h"

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <fmt/format.h>

#include "platform/engine/Log.h"

namespace App {

namespace {

namespace fs = std::filesystem;

constexpr const char* kFileName = "stackway-live.so";

// Either `backends` is set and `error` is empty, or `backends` is null and `error` says why.
struct Loaded {
  const LiveBackends* backends = nullptr;
  std::string error;
};

Loaded LoadOnce() {
  std::error_code ec;
  const fs::path program = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return {nullptr, fmt::format("cannot load the live module: the program's own path is unknown: {}", ec.message())};
  // Where an installed program keeps it, else where the build tree has it.
  const fs::path installed = (program.parent_path() / STACKWAY_LIVE_MODULE_FROM_BIN / kFileName).lexically_normal();
  const fs::path beside = program.parent_path() / kFileName;
  // When neither file exists this picks `beside`, the next test fails, and the message names both
  // places.
  const fs::path path = fs::exists(installed, ec) ? installed : beside;
  if (!fs::exists(path, ec)) {
    return {nullptr, fmt::format("cannot load the live module: neither {} nor {} exists", installed.string(),
                                 beside.string())};
  }
  // Bound at once and kept to the end of the process: the objects it makes
  // live as long as the world.
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) return {nullptr, fmt::format("cannot load the live module {}: {}", path.string(), dlerror())};
  auto entry = reinterpret_cast<LiveBackendsEntry>(dlsym(handle, kLiveBackendsEntry));
  if (!entry) return {nullptr, fmt::format("cannot load the live module {}: {}", path.string(), dlerror())};
  const LiveBackends* backends = entry();
  if (!backends) return {nullptr, fmt::format("cannot load the live module {}: it offers no backends", path.string())};
  return {backends, {}};
}

const Loaded& Module() {
  // A function-local static is initialized once, even when several threads arrive here together.
  static const Loaded loaded = LoadOnce();
  return loaded;
}

}  // namespace

// `error` may be null; it is written only on failure, so a caller's text survives a successful
// load.
const LiveBackends* LiveModule::Load(std::string* error) {
  const Loaded& m = Module();
  if (!m.backends && error) *error = m.error;
  return m.backends;
}

std::optional<std::string> LiveModule::Check() {
  std::string error;
  if (Load(&error)) return std::nullopt;
  return error;
}

// Returns a reference and so cannot report absence: a failed load is logged and ends the process.
const LiveBackends& LiveModule::Get() {
  const LiveBackends* backends = Module().backends;
  if (!backends) {
    Engine::Debug::LogError("the live module is used without being loaded: " + Module().error);
    std::abort();
  }
  return *backends;
}

}  // namespace App
