// The browser's backends of LiveBackends.h: the page canvas with WebGL 2, the
// page's touches, mouse and keys, emscripten's OpenAL over Web Audio. Linked
// into the browser program itself (there is nothing to load at run time).

#include <memory>
#include <string>
#include <utility>

#include <fmt/format.h>

#include "app/LiveBackends.h"
#include "app/live/RendererBackends.h"
#include "platform/audio/AudioFocus.h"
#include "platform/audio/DeviceAudioBackend.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/input/HtmlInputSource.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Window.h"

namespace {

class PageBackends final : public App::LiveBackends {
 public:
  bool OpenWindow(Engine::World& world, const Engine::WindowDesc& desc, std::string* error) const override {
    return App::Live::OpenRenderer(world, desc, error);
  }
  bool CaptureNow(Engine::World& world, const std::string& path) const override {
    return App::Live::CaptureWithRenderer(world, path);
  }
  // The page has no close button of its own: closing the tab ends everything.
  std::unique_ptr<Engine::InputSource> OpenInput(std::function<void()>, bool ignorePlayer, std::string*) const override {
    auto input = std::make_unique<Engine::HtmlInputSource>();
    input->setIgnorePlayer(ignorePlayer);
    return input;
  }
  std::unique_ptr<Engine::AudioBackend> OpenAudioDevice() const override {
    std::unique_ptr<Engine::AudioBackend> device = Engine::DeviceAudioBackend::Open();
    if (device) Engine::FollowPageFocus();
    return device;
  }
  // The content ships its sounds as WAV, which the engine reads itself.
  Engine::DecodedAudio DecodeSoundFile(const std::filesystem::path& path) const override {
    return {nullptr, fmt::format("cannot read sound file {}: the browser build reads only plain WAV", path.string())};
  }
  bool DisplayPacesFrames() const override { return true; }
};

}  // namespace

extern "C" const App::LiveBackends* stackway_live_backends() {
  static const PageBackends backends;
  return &backends;
}
