/*
 * Forwards every voice call unchanged to the one OpenAlMixer the backend owns, so the voice ids
 * handed out are the mixer's own.
 */
#include "platform/audio/OpenAlBackend.h"

#include "platform/audio/OpenAlMixer.h"

namespace Engine {

OpenAlBackend::OpenAlBackend(std::unique_ptr<OpenAlMixer> mixer) : _mixer(std::move(mixer)) {}
// Defined here, where OpenAlMixer is a complete type, as unique_ptr needs that to delete it.
OpenAlBackend::~OpenAlBackend() = default;

VoiceId OpenAlBackend::Start(std::shared_ptr<const AudioData> data, const VoiceSettings& settings, double offset) {
  return _mixer->Start(std::move(data), settings, offset);
}
void OpenAlBackend::Update(VoiceId voice, const VoiceSettings& settings) { _mixer->Update(voice, settings); }
void OpenAlBackend::SetPaused(VoiceId voice, bool paused) { _mixer->SetPaused(voice, paused); }
void OpenAlBackend::Stop(VoiceId voice) { _mixer->Stop(voice); }
void OpenAlBackend::Release(VoiceId voice) { _mixer->Release(voice); }

}  // namespace Engine
