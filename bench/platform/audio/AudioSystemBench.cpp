// Cost of one frame of sound: the audio system's bookkeeping alone (silent
// backend) and with OpenAL Soft mixing the frame (loopback backend), for a
// busy scene of many sources each starting a short one-shot every few frames.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/LoopbackAudioBackend.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/engine/Object.h"
#include "platform/engine/World.h"

namespace {

using namespace Engine;

std::unique_ptr<AudioClip> Blip() {
  auto data = std::make_shared<AudioData>();
  data->frequency = 22050;
  data->samples.resize(22050 / 4);
  for (size_t i = 0; i < data->samples.size(); ++i) data->samples[i] = 0.3f * std::sin(0.125f * static_cast<float>(i));
  return std::make_unique<AudioClip>("blip", std::move(data));
}

template <bool Mixing>
void AudioFrame(benchmark::State& state) {
  World world{WorldConfig{}};
  LoopbackAudioBackend* loopback = nullptr;
  if constexpr (Mixing) {
    loopback = &world.Provide<AudioBackend>(LoopbackAudioBackend::Open(44100));
  } else {
    world.Provide<AudioBackend>(std::make_unique<SilentAudioBackend>());
  }
  auto clip = Blip();
  std::vector<AudioSource*> sources;
  for (int i = 0; i < state.range(0); ++i) {
    auto* s = Object::Create("Speaker")->AddComponent<AudioSource>();
    s->pitch = 0.8f + 0.01f * static_cast<float>(i % 40);
    sources.push_back(s);
  }
  int frame = 0;
  for (auto _ : state) {
    // Each source starts a quarter-second blip every 8 frames, staggered, so
    // about two blips per source overlap at any time.
    for (size_t i = 0; i < sources.size(); ++i)
      if ((frame + static_cast<int>(i)) % 8 == 0) sources[i]->PlayOneShot(clip.get());
    world.Step();
    if (loopback != nullptr && loopback->samples().size() > 44100 * 10) loopback->ClearSamples();
    ++frame;
  }
  state.counters["sounds"] = static_cast<double>(world.Get<AudioSystem>().soundCount());
}

BENCHMARK(AudioFrame<false>)->Name("AudioFrame/silent")->Arg(16)->Arg(64)->Unit(benchmark::kMicrosecond);
BENCHMARK(AudioFrame<true>)->Name("AudioFrame/loopback")->Arg(16)->Arg(64)->Unit(benchmark::kMicrosecond);

}  // namespace
