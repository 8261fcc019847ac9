#pragma once
// How other layers plug into the program without editing main().
//
// A module is one small class in its own .cpp under app/, registered with
// STACKWAY_APP_MODULE. It may add command-line options, choose backends for the
// world, start the first scene itself, end the run and add to its report:
//
//   class InputModule final : public App::AppModule {
//    public:
//     void AddOptions(CLI::App& cli, App::RunSettings&) override {
//       cli.add_option("--input", file_, "Scripted input timeline (JSON)")->check(CLI::ExistingFile);
//     }
//     void Attach(Engine::World& world, const App::RunSettings&) override { ... world.Provide<...>(...); }
//    private:
//     std::string file_;
//   };
//   STACKWAY_APP_MODULE(InputModule)
//
// Hooks run for every module in ascending order(), then registration order.

#include <CLI/CLI.hpp>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/RunSettings.h"
#include "platform/engine/World.h"
#include "platform/engine/WorldConfig.h"

namespace App {

/// What the outcome line names as played: a level number and a scene name.
struct PlayedLevel {
  int level = 0;
  std::string scene;
};

class AppModule {
 public:
  virtual ~AppModule() = default;
  /// Lower runs first in every hook.
  virtual int order() const { return 0; }
  /// Adds this module's options.
  virtual void AddOptions(CLI::App& /*cli*/, RunSettings& /*settings*/) {}
  /// After parsing: a message refuses the run (exit code 2).
  virtual std::optional<std::string> Check(const RunSettings& /*settings*/) { return std::nullopt; }
  /// True when this module can open a window (the render layer's).
  virtual bool OffersWindow() const { return false; }
  /// Before the world is made.
  virtual void Configure(Engine::WorldConfig& /*config*/, const RunSettings& /*settings*/) {}
  /// The world exists, no scene yet: provide backends, make systems.
  virtual void Attach(Engine::World& /*world*/, const RunSettings& /*settings*/) {}
  /// Requests the first scene itself (another flow); true when it did.
  virtual bool StartFirstScene(Engine::World& /*world*/, const RunSettings& /*settings*/) { return false; }
  /// After every frame; false ends the run.
  virtual bool KeepRunning(Engine::World& /*world*/, const RunSettings& /*settings*/) { return true; }
  /// The run is over, the world still alive (before its shutdown).
  virtual void Finish(Engine::World& /*world*/, const RunSettings& /*settings*/) {}
  /// After Finish: what was played, when this module's flow knows it better
  /// than the active scene's index and name do.
  virtual std::optional<PlayedLevel> Played(const RunSettings& /*settings*/) const { return std::nullopt; }
};

using ModuleFactory = std::function<std::unique_ptr<AppModule>()>;
/// Adds a module to every run; returns true (for static registration).
bool RegisterModule(ModuleFactory factory);
/// One instance of every registered module, in hook order.
std::vector<std::unique_ptr<AppModule>> MakeModules();

}  // namespace App

#define STACKWAY_APP_MODULE_CAT2(a, b) a##b
#define STACKWAY_APP_MODULE_CAT(a, b) STACKWAY_APP_MODULE_CAT2(a, b)
/// Registers an AppModule subclass with every run of the program.
#define STACKWAY_APP_MODULE(Type)                                                     \
  [[maybe_unused]] static const bool STACKWAY_APP_MODULE_CAT(stackwayModule, __COUNTER__) = \
      ::App::RegisterModule([] { return std::make_unique<Type>(); });
