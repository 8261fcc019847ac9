// The picture: a run plays in a resizable 540 x 960 window (F11 switches to
// full screen and back), opened where and as large as the last windowed run
// left it (window.json in the data folder); `--headless` has none. `--screenshot FILE` saves the
// picture as it stands when the run ends (after the frames or seconds asked
// for); a headless run opens a hidden window for it, so it also works on a
// machine with only a virtual display. `--frame-times FILE` writes each
// frame's times when the run ends (FrameTimes.h).

#include <chrono>
#include <filesystem>
#include <optional>
#include <thread>
#include <string>

#include <fmt/format.h>

#include "app/AppModule.h"
#include "app/FramePacer.h"
#include "app/FrameTimes.h"
#include "app/LiveModule.h"
#include "platform/engine/Application.h"
#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/render/RenderRegistry.h"
#include "platform/render/Window.h"
#include "platform/render/WindowPlace.h"
#include "platform/ui/InterfacePainter.h"

namespace {

constexpr int kWidth = 540, kHeight = 960;

class WindowModule final : public App::AppModule {
 public:
  bool OffersWindow() const override { return true; }
  void AddOptions(CLI::App& cli, App::RunSettings&) override {
    cli.add_option("--screenshot", screenshot_, "Save the picture as a PNG file when the run ends");
    cli.add_option("--frame-times", frameTimesPath_, "Write each frame's times of a window run to this file");
  }
  std::optional<std::string> Check(const App::RunSettings& settings) override {
    for (const auto& [option, path] : {std::pair{"--screenshot", &screenshot_}, {"--frame-times", &frameTimesPath_}}) {
      if (path->empty()) continue;
      const auto parent = std::filesystem::absolute(*path).parent_path();
      if (!std::filesystem::is_directory(parent))
        return fmt::format("{} {}: the folder {} does not exist", option, *path, parent.string());
    }
    // A headless run draws only for its screenshot.
    if (!settings.validate && (!settings.headless || !screenshot_.empty())) return App::LiveModule::Check();
    return std::nullopt;
  }
  void Attach(Engine::World& world, const App::RunSettings& settings) override {
    world.Get<Engine::RenderRegistry>().screenSize = {kWidth, kHeight};
    if (settings.headless) return;
    Engine::WindowDesc desc = Desc(true);
    if (const auto text = Engine::Files::ReadAll(settings.dataDir / Engine::WindowPlace::kFile))
      if (const auto place = Engine::WindowPlace::Parse(*text)) {
        desc.width = place->width;
        desc.height = place->height;
        desc.position = glm::ivec2(place->x, place->y);
        desc.fullscreen = place->fullScreen;
      }
    std::string error;
    if (!App::LiveModule::Get().OpenWindow(world, desc, &error)) {
      Engine::Debug::LogError("cannot open the window: " + error);
      world.RequestQuit();
    }
  }
  // Paces the window at the target frame rate, else at the display's refresh
  // rate (60 when the display does not say): where the swap does not wait for
  // the screen's refresh (a virtual display, a driver that ignores the swap
  // interval) the loop would otherwise draw as fast as it can and burn cores.
  // Where it does wait, the frames already come at that rate and the wait
  // here is nil.
  bool KeepRunning(Engine::World& world, const App::RunSettings&) override {
    const auto& registry = world.Get<Engine::RenderRegistry>();
    if (!registry.hasWindow) return true;
    using Clock = std::chrono::steady_clock;
    if (App::LiveModule::Get().DisplayPacesFrames()) {  // a browser page: its frames come at the refresh
      const auto now = Clock::now();
      if (!frameTimesPath_.empty()) frameTimes_.Record(now, now);
      return true;
    }
    const int fps = Engine::Application::targetFrameRate() > 0 ? Engine::Application::targetFrameRate()
                    : registry.displayRefreshRate > 0        ? registry.displayRefreshRate
                                                              : 60;
    const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
    const auto now = Clock::now();
    std::this_thread::sleep_until(pacer_.Next(now, period));
    if (!frameTimesPath_.empty()) frameTimes_.Record(now, Clock::now());
    return true;
  }
  void Finish(Engine::World& world, const App::RunSettings& settings) override {
    const auto& place = world.Get<Engine::RenderRegistry>().windowPlace;
    if (!settings.headless && place &&
        !Engine::Files::WriteAtomic(settings.dataDir / Engine::WindowPlace::kFile, place->ToJson()))
      Engine::Debug::LogWarning("the window's place could not be kept for the next run");
    if (!frameTimesPath_.empty()) {
      if (const Engine::FileWrite written = frameTimes_.Write(frameTimesPath_); !written)
        Engine::Debug::LogError(fmt::format("--frame-times {}: the file could not be written: {}", frameTimesPath_,
                                            written.reason));
    }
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
  std::string frameTimesPath_;
  App::FrameTimes frameTimes_;
  App::FramePacer pacer_;
};

}  // namespace

STACKWAY_APP_MODULE(WindowModule)
