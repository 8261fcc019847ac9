// The driving game in the program: `--autoplay` lets a bot play the level
// through the same input a player gives (it holds the primary button and lets
// go in front of crossing cars). Without a frame or time budget such a run
// stops by itself a few seconds after the success or failure panel.
//
// A level the next button cannot load keeps the player where they are; the
// screen says so.

#include <optional>

#include "app/AppModule.h"
#include "game/AutoDriver.h"
#include "platform/android/Device.h"
#include "platform/engine/Application.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/World.h"
#include "platform/input/InputSystem.h"

namespace {

class GameModule final : public App::AppModule {
 public:
  void AddOptions(CLI::App& cli, App::RunSettings&) override {
    cli.add_flag("--autoplay", autoplay_, "A bot plays the level: it holds to drive and lets go before crossing cars");
  }

  void Attach(Engine::World&, const App::RunSettings&) override {
    loadFailed_ = Engine::SceneManager::sceneLoadFailed.Subscribe([](const std::string& scene) {
      Android::Device::Current().ShowToast("The level \"" + scene + "\" cannot be loaded", true);
    });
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
  Engine::Connection loadFailed_;
  AutoDriver driver_;
  std::optional<double> endedAt_;
};

}  // namespace

STACKWAY_APP_MODULE(GameModule)
