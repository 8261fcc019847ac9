// The driving game in the program: `--autoplay` lets a bot play the level
// through the same input a player gives (it holds the primary button and lets
// go in front of crossing cars). Without a frame or time budget such a run
// stops by itself a few seconds after the success or failure panel.

#include <optional>

#include "app/AppModule.h"
#include "game/AutoDriver.h"
#include "platform/engine/Application.h"
#include "platform/engine/World.h"
#include "platform/input/InputSystem.h"

namespace {

class GameModule final : public App::AppModule {
 public:
  void AddOptions(CLI::App& cli, App::RunSettings&) override {
    cli.add_flag("--autoplay", autoplay_, "A bot plays the level: it holds to drive and lets go before crossing cars");
  }

  bool KeepRunning(Engine::World& world, const App::RunSettings& settings) override {
    if (!autoplay_) return true;
    driver_.Decide(world.Get<Engine::InputSystem>().state());
    if (settings.frames || settings.seconds) return true;
    if (Engine::Application::outcome() == Engine::RunOutcome::Running) return true;
    const double now = world.clock().time();
    if (!endedAt_) endedAt_ = now;
    return now - *endedAt_ < kLinger;
  }

 private:
  static constexpr double kLinger = 3.0;  // seconds the panel stays up before the run ends

  bool autoplay_ = false;
  AutoDriver driver_;
  std::optional<double> endedAt_;
};

}  // namespace

STACKWAY_APP_MODULE(GameModule)
