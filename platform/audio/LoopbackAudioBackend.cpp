/*
 * Produces sound output by driving an OpenAL Soft loopback device by hand. Open looks up the
 * extension's entry points, checks the format and hands the device to an OpenAlMixer, through
 * which the base class then plays voices. Mixing happens only inside Advance, so voice changes
 * made between two calls are heard from the start of the next stretch of samples.
 */
#include "platform/audio/LoopbackAudioBackend.h"

#include <AL/alext.h>

#include <cmath>

#include <fmt/format.h>

#include "platform/audio/OpenAlMixer.h"
#include "platform/engine/Log.h"

namespace Engine {

namespace {

struct LoopbackCalls {
  LPALCLOOPBACKOPENDEVICESOFT open = nullptr;
  LPALCISRENDERFORMATSUPPORTEDSOFT supported = nullptr;
  LPALCRENDERSAMPLESSOFT render = nullptr;
};

// The loopback entry points are an extension: look them up rather than link them.
const LoopbackCalls& Calls() {
  // Looked up once, on first use. Without the extension all three pointers stay null, which Open
  // tests for.
  static const LoopbackCalls calls = [] {
    LoopbackCalls c;
    if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") == ALC_TRUE) {
      c.open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
      c.supported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
          alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
      c.render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    }
    return c;
  }();
  return calls;
}

}  // namespace

std::unique_ptr<LoopbackAudioBackend> LoopbackAudioBackend::Open(int frequency) {
  const LoopbackCalls& calls = Calls();
  if (calls.open == nullptr || calls.supported == nullptr || calls.render == nullptr) {
    Debug::LogError("audio: this OpenAL has no loopback mixing (ALC_SOFT_loopback)");
    return nullptr;
  }
  ALCdevice* device = calls.open(nullptr);
  if (device == nullptr) {
    Debug::LogError("audio: cannot open an OpenAL loopback device");
    return nullptr;
  }
  if (calls.supported(device, frequency, ALC_MONO_SOFT, ALC_FLOAT_SOFT) != ALC_TRUE) {
    Debug::LogError(fmt::format("audio: OpenAL cannot mix mono float samples at {} Hz", frequency));
    // Here the device is still ours to close; from Create on, the mixer closes it, even when
    // Create fails.
    alcCloseDevice(device);
    return nullptr;
  }
  // No limiter and no HRTF: what comes out is the plain sum of the voices.
  const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_MONO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                               ALC_FREQUENCY, frequency, ALC_OUTPUT_LIMITER_SOFT, ALC_FALSE,
                               ALC_HRTF_SOFT, ALC_FALSE, 0};
  std::string error;
  auto mixer = OpenAlMixer::Create(device, attributes, error);
  if (!mixer) {
    Debug::LogError(fmt::format("audio: {}", error));
    return nullptr;
  }
  return std::unique_ptr<LoopbackAudioBackend>(new LoopbackAudioBackend(std::move(mixer), frequency));
}

LoopbackAudioBackend::LoopbackAudioBackend(std::unique_ptr<OpenAlMixer> mixer, int frequency)
    : OpenAlBackend(std::move(mixer)), _frequency(frequency) {}

void LoopbackAudioBackend::Advance(double seconds) {
  if (seconds > 0.0) {
    _secondsAsked += seconds;
    // Rounds the running total, not this call's share. At 44100 Hz, steps of 1/64 s ask for
    // 689.0625 frames each: seven calls mix 689, and the eighth mixes 690, because the total of
    // 5512.5 rounds to 5513.
    const auto target = static_cast<std::int64_t>(std::llround(_secondsAsked * _frequency));
    const std::int64_t count = target - _framesMixed;
    if (count > 0) {
      const std::size_t at = _samples.size();
      _samples.resize(at + static_cast<std::size_t>(count));
      mixer().MakeCurrent();
      Calls().render(mixer().device(), _samples.data() + at, static_cast<ALCsizei>(count));
      _framesMixed = target;
    }
  }
  // Runs after the mix, so released voices that ended within it are recycled in this same call.
  mixer().Collect();
}

}  // namespace Engine
