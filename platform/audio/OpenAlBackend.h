#pragma once

#include <memory>

#include "platform/audio/AudioBackend.h"

namespace Engine {

class OpenAlMixer;

/// What the device and loopback backends share: both hand their voices to one
/// OpenAL Soft mixer and differ only in where its output goes, so only `name` and
/// `Advance` are left to them.
class OpenAlBackend : public AudioBackend {
 public:
  ~OpenAlBackend() override;

  VoiceId Start(std::shared_ptr<const AudioData> data, const VoiceSettings& settings, double offset) override;
  void Update(VoiceId voice, const VoiceSettings& settings) override;
  void SetPaused(VoiceId voice, bool paused) override;
  void Stop(VoiceId voice) override;
  void Release(VoiceId voice) override;

 protected:
  explicit OpenAlBackend(std::unique_ptr<OpenAlMixer> mixer);
  OpenAlMixer& mixer() const { return *_mixer; }

 private:
  std::unique_ptr<OpenAlMixer> _mixer;
};

}  // namespace Engine
