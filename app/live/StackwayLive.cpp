// The live module: the backends of LiveBackends.h over SDL, OpenGL, OpenAL
// and libsndfile. The program loads it with dlopen when a run needs them.

#include <memory>
#include <string>
#include <utility>

#include <fmt/format.h>

#include "app/LiveBackends.h"
#include "app/live/RendererBackends.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/audio/DeviceAudioBackend.h"
#include "platform/audio/SndFileDecoder.h"
#include "platform/input/SdlInputSource.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Window.h"

namespace {

// Holds no state of its own: what a call opens goes to the world or to the caller, which is why
// one const object can serve the whole process.
class ModuleBackends final : public App::LiveBackends {
 public:
  bool OpenWindow(Engine::World& world, const Engine::WindowDesc& desc, std::string* error) const override {
    return App::Live::OpenRenderer(world, desc, error);
  }
  bool CaptureNow(Engine::World& world, const std::string& path) const override {
    return App::Live::CaptureWithRenderer(world, path);
  }
  // Gives null when the source does not open; the half-made source is destroyed on that return,
  // and `error` is left to Open() to fill. onQuit is moved into the source.
  std::unique_ptr<Engine::InputSource> OpenInput(std::function<void()> onQuit, bool ignorePlayer,
                                                 std::string* error) const override {
    auto input = std::make_unique<Engine::SdlInputSource>(std::move(onQuit));
    if (!input->Open(error)) return nullptr;
    input->setIgnorePlayer(ignorePlayer);
    return input;
  }
  std::unique_ptr<Engine::AudioBackend> OpenAudioDevice() const override { return Engine::DeviceAudioBackend::Open(); }
  Engine::DecodedAudio DecodeSoundFile(const std::filesystem::path& path) const override {
    return Engine::DecodeWithSndFile(path);
  }
};

}  // namespace

// C linkage keeps the name unmangled and default visibility exports it, so it can be looked up
// after dlopen. The object is made on the first call and stays the module's: callers must not
// delete it.
extern "C" __attribute__((visibility("default"))) const App::LiveBackends* stackway_live_backends() {
  static const ModuleBackends backends;
  return &backends;
}
