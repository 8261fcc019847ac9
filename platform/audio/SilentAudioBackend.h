#pragma once

#include "platform/audio/AudioBackend.h"

namespace Engine {

/// A backend that accepts every voice and makes no sound: sources still play,
/// end, loop and report their state on the audio system's clock.
class SilentAudioBackend final : public AudioBackend {
 public:
  std::string_view name() const override { return "silent"; }
  VoiceId Start(std::shared_ptr<const AudioData>, const VoiceSettings&, double) override { return ++_lastVoice; }
  void Update(VoiceId, const VoiceSettings&) override {}
  void SetPaused(VoiceId, bool) override {}
  void Stop(VoiceId) override {}
  void Release(VoiceId) override {}
  void Advance(double) override {}

 private:
  VoiceId _lastVoice = 0;
};

}  // namespace Engine
