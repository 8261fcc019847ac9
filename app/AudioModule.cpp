// Where the run's sound goes: `--audio device|silent`. A run in a window plays
// on the default output device (silent, with one warning, when none opens); a
// headless run is silent, since it runs faster than anyone could listen.

#include <optional>
#include <string>

#include <filesystem>

#include <fmt/format.h>

#include "app/AppModule.h"
#include "app/LiveModule.h"
#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioDecoder.h"
#include "platform/audio/AudioOutput.h"

namespace {

// Sound files beyond plain WAV are rare: the module that reads them is loaded
// when the first one is met, in a headless run too.
Engine::DecodedAudio DecodeWithLiveModule(const std::filesystem::path& path) {
  std::string error;
  const App::LiveBackends* live = App::LiveModule::Load(&error);
  if (!live) return {nullptr, fmt::format("cannot read sound file {}: it is not plain WAV, and {}", path.string(), error)};
  return live->DecodeSoundFile(path);
}
[[maybe_unused]] const bool kDecoderSet = (Engine::SetSoundFileDecoder(&DecodeWithLiveModule), true);

class AudioModule final : public App::AppModule {
 public:
  void AddOptions(CLI::App& cli, App::RunSettings&) override {
    cli.add_option("--audio", choice_, "Where sound goes: device (default in a window) or silent (default headless)")
        ->check(CLI::IsMember({"device", "silent"}));
  }
  std::optional<std::string> Check(const App::RunSettings& settings) override {
    if (settings.headless && choice_ == "device") return "--audio device needs a run in a window, not --headless";
    if (!settings.headless && !settings.validate && choice_ != "silent") return App::LiveModule::Check();
    return std::nullopt;
  }
  void Attach(Engine::World& world, const App::RunSettings& settings) override {
    const Engine::AudioOutput output = choice_.empty() ? (settings.headless ? Engine::AudioOutput::Silent
                                                                            : Engine::AudioOutput::Device)
                                                       : *Engine::ParseAudioOutput(choice_);
    Engine::ProvideAudioOutput(world, output, [] { return App::LiveModule::Get().OpenAudioDevice(); });
  }

 private:
  std::string choice_;
};

}  // namespace

STACKWAY_APP_MODULE(AudioModule)
