// Where the run's sound goes: `--audio device|silent`. A run in a window plays
// on the default output device (silent, with one warning, when none opens); a
// headless run is silent, since it runs faster than anyone could listen.

#include <optional>
#include <string>

#include "app/AppModule.h"
#include "platform/audio/AudioOutput.h"

namespace {

class AudioModule final : public App::AppModule {
 public:
  void AddOptions(CLI::App& cli, App::RunSettings&) override {
    cli.add_option("--audio", choice_, "Where sound goes: device (default in a window) or silent (default headless)")
        ->check(CLI::IsMember({"device", "silent"}));
  }
  std::optional<std::string> Check(const App::RunSettings& settings) override {
    if (settings.headless && choice_ == "device") return "--audio device needs a run in a window, not --headless";
    return std::nullopt;
  }
  void Attach(Engine::World& world, const App::RunSettings& settings) override {
    const Engine::AudioOutput output = choice_.empty() ? (settings.headless ? Engine::AudioOutput::Silent
                                                                            : Engine::AudioOutput::Device)
                                                       : *Engine::ParseAudioOutput(choice_);
    Engine::ProvideAudioOutput(world, output);
  }

 private:
  std::string choice_;
};

}  // namespace

STACKWAY_APP_MODULE(AudioModule)
