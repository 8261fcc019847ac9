// The picture: a run plays in a resizable 540 x 960 window (F11 switches to
// full screen and back); `--headless` has none. `--screenshot FILE` saves the
// picture as it stands when the run ends (after the frames or seconds asked
// for); a headless run opens a hidden window for it, so it also works on a
// machine with only a virtual display.

#include <chrono>
#include <filesystem>
#include <optional>
#include <thread>
#include <string>

#include <fmt/format.h>

#include "app/AppModule.h"
#include "app/LiveModule.h"
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/render/RenderRegistry.h"
#include "platform/render/Window.h"
#include "platform/ui/InterfacePainter.h"

namespace {

constexpr int kWidth = 540, kHeight = 960;

class WindowModule final : public App::AppModule {
 public:
  bool OffersWindow() const override { return true; }
  void AddOptions(CLI::App& cli, App::RunSettings&) override {
    cli.add_option("--screenshot", screenshot_, "Save the picture as a PNG file when the run ends");
  }
  std::optional<std::string> Check(const App::RunSettings& settings) override {
    if (!screenshot_.empty()) {
      const auto parent = std::filesystem::absolute(screenshot_).parent_path();
      if (!std::filesystem::is_directory(parent))
        return fmt::format("--screenshot {}: the folder {} does not exist", screenshot_, parent.string());
    }
    // A headless run draws only for its screenshot.
    if (!settings.validate && (!settings.headless || !screenshot_.empty())) return App::LiveModule::Check();
    return std::nullopt;
  }
  void Attach(Engine::World& world, const App::RunSettings& settings) override {
    world.Get<Engine::RenderRegistry>().screenSize = {kWidth, kHeight};
    if (settings.headless) return;
    std::string error;
    if (!App::LiveModule::Get().OpenWindow(world, Desc(true), &error)) {
      Engine::Debug::LogError("cannot open the window: " + error);
      world.RequestQuit();
    }
  }
  // Paces the window at the target frame rate (60 unless set): without a
  // display that waits for the screen's refresh (a virtual one does not), the
  // loop would spin as fast as it can.
  bool KeepRunning(Engine::World& world, const App::RunSettings&) override {
    if (!world.Get<Engine::RenderRegistry>().hasWindow || App::LiveModule::Get().DisplayPacesFrames()) return true;
    using Clock = std::chrono::steady_clock;
    const int fps = Engine::Application::targetFrameRate() > 0 ? Engine::Application::targetFrameRate() : 60;
    const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
    const auto now = Clock::now();
    next_ = (next_ == Clock::time_point{} || now - next_ > period * 4) ? now + period : next_ + period;
    std::this_thread::sleep_until(next_);
    return true;
  }
  void Finish(Engine::World& world, const App::RunSettings&) override {
    if (screenshot_.empty()) return;
    const App::LiveBackends& live = App::LiveModule::Get();
    if (!world.Get<Engine::RenderRegistry>().hasWindow) {
      std::string error;
      if (!live.OpenWindow(world, Desc(false), &error)) {
        Engine::Debug::LogError(fmt::format("screenshot {}: no display to draw on: {}", screenshot_, error));
        return;
      }
      // The interface was not painted while there was no picture.
      if (auto* painter = world.Find<Engine::InterfacePainter>()) painter->Run(Engine::SystemPhase::LateFrame);
    }
    live.CaptureNow(world, std::filesystem::absolute(screenshot_).string());
  }

 private:
  static Engine::WindowDesc Desc(bool visible) {
    Engine::WindowDesc d;
    d.width = kWidth;
    d.height = kHeight;
    d.visible = visible;
    return d;
  }
  std::string screenshot_;
  std::chrono::steady_clock::time_point next_{};
};

}  // namespace

STACKWAY_APP_MODULE(WindowModule)
