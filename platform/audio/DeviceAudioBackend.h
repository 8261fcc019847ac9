#pragma once

#include <memory>

#include "platform/audio/AudioBackend.h"

namespace Engine {

class OpenAlMixer;

/// Plays through OpenAL Soft on the system's default output device.
class DeviceAudioBackend final : public AudioBackend {
 public:
  /// Opens the default device. Returns null, after logging one warning line,
  /// when there is none (no sound card, no sound server); callers then fall back
  /// to the silent backend.
  static std::unique_ptr<DeviceAudioBackend> Open();
  ~DeviceAudioBackend() override;

  std::string_view name() const override { return "device"; }
  VoiceId Start(std::shared_ptr<const AudioData> data, const VoiceSettings& settings, double offset) override;
  void Update(VoiceId voice, const VoiceSettings& settings) override;
  void SetPaused(VoiceId voice, bool paused) override;
  void Stop(VoiceId voice) override;
  void Release(VoiceId voice) override;
  void Advance(double seconds) override;

 private:
  explicit DeviceAudioBackend(std::unique_ptr<OpenAlMixer> mixer);
  std::unique_ptr<OpenAlMixer> _mixer;
  bool _watchConnection;  // until the device is found gone, if OpenAL can tell
};

}  // namespace Engine
