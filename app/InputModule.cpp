// Where the run's input comes from: `--input FILE` replays a scripted
// timeline (refused with a message naming the bad event when malformed);
// otherwise a run in a window takes the player's mouse, keys and touches, and
// a headless run has none.

#include <memory>
#include <optional>
#include <string>

#include "app/AppModule.h"
#include "app/LiveModule.h"
#include "platform/engine/Log.h"
#include "platform/input/InputSystem.h"
#include "platform/input/InputTimeline.h"
#include "platform/input/TimelineInputSource.h"

namespace {

// The timeline, and in a window also the window's events (so closing it quits).
class ScriptedWindowInput final : public Engine::InputSource {
 public:
  ScriptedWindowInput(Engine::InputTimeline timeline, std::unique_ptr<Engine::InputSource> window)
      : timeline_(std::move(timeline)), window_(std::move(window)) {}
  void Pump(Engine::InputState& state, double time) override {
    if (window_) window_->Pump(state, time);
    timeline_.Pump(state, time);
  }

 private:
  Engine::TimelineInputSource timeline_;
  std::unique_ptr<Engine::InputSource> window_;
};

class InputModule final : public App::AppModule {
 public:
  void AddOptions(CLI::App& cli, App::RunSettings&) override {
    cli.add_option("--input", file_, "Scripted input timeline (JSON) instead of the player's input");
  }
  std::optional<std::string> Check(const App::RunSettings& settings) override {
    if (!settings.headless && !settings.validate)
      if (auto refusal = App::LiveModule::Check()) return refusal;
    if (file_.empty()) return std::nullopt;
    std::string error;
    timeline_ = Engine::InputTimeline::Load(file_, &error);
    if (!timeline_) return error;
    return std::nullopt;
  }
  void Attach(Engine::World& world, const App::RunSettings& settings) override {
    world.Get<Engine::InputSystem>();
    std::unique_ptr<Engine::InputSource> live;
    if (!settings.headless) {
      std::string error;
      live = App::LiveModule::Get().OpenInput([&world] { world.RequestQuit(); }, timeline_.has_value(), &error);
      if (!live) Engine::Debug::LogError("no live input: " + error);
    }
    if (timeline_) {
      world.Provide<Engine::InputSource>(std::make_unique<ScriptedWindowInput>(std::move(*timeline_), std::move(live)));
    } else if (live) {
      world.Provide<Engine::InputSource>(std::move(live));
    }
  }

 private:
  std::string file_;
  std::optional<Engine::InputTimeline> timeline_;
};

}  // namespace

STACKWAY_APP_MODULE(InputModule)
