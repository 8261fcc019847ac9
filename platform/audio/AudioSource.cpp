/*
 * Checks playback requests and passes them to the world's audio system, which holds all playing
 * state; the source itself keeps only settings. Starting a sound needs an enabled source and a
 * clip, or a warning is logged and nothing plays. Enabling may start the clip, and disabling stops
 * everything the source plays.
 */
#include "platform/audio/AudioSource.h"

#include <fmt/format.h>

#include "platform/audio/AudioSystem.h"
#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/World.h"

namespace Engine {

STACKWAY_REGISTER_TYPE(AudioSource, "Engine::AudioSource") {
  type.Base<Behaviour>()
      .Field("clip", &AudioSource::clip)
      .Field("volume", &AudioSource::volume)
      .Field("pitch", &AudioSource::pitch)
      .Field("loop", &AudioSource::loop)
      .Field("playOnAwake", &AudioSource::playOnAwake)
      .Field("mute", &AudioSource::mute)
      .Method("Play", &AudioSource::Play)
      .Method("Stop", &AudioSource::Stop)
      .Method("Pause", &AudioSource::Pause)
      .Method("UnPause", &AudioSource::UnPause);
}

namespace {

AudioSystem& Audio() { return World::Require().Get<AudioSystem>(); }

// Playing on a source that is switched off would be heard from nowhere and
// never be stopped by its OnDisable, so it is refused, loudly.
bool CanPlay(const AudioSource& source, std::string_view what) {
  if (source.isActiveAndEnabled()) return true;
  Debug::LogWarning(fmt::format("audio: {} on the disabled audio source of \"{}\" is ignored", what, source.name()));
  return false;
}

}  // namespace

void AudioSource::Play() { PlayDelayed(0.0f); }

void AudioSource::PlayDelayed(float delay) {
  if (!CanPlay(*this, "Play")) return;
  if (!clip) {
    Debug::LogWarning(fmt::format("audio: the audio source of \"{}\" has no clip to play", name()));
    return;
  }
  Audio().Play(*this, delay);
}

void AudioSource::PlayOneShot(const Ref<AudioClip>& sound, float volumeScale) {
  if (!CanPlay(*this, "PlayOneShot")) return;
  if (!sound) {
    Debug::LogWarning(fmt::format("audio: PlayOneShot without a clip on the audio source of \"{}\"", name()));
    return;
  }
  // The system holds on to the clip's shared samples, so the sound can outlast the clip.
  Audio().PlayOneShot(*this, *sound, volumeScale);
}

void AudioSource::Stop() {
  // Also reached through OnDisable, so a missing world or audio system is accepted: there is then
  // nothing to silence.
  if (World* world = World::Current()) {
    if (AudioSystem* audio = world->Find<AudioSystem>()) audio->Stop(*this);
  }
}

void AudioSource::Pause() { Audio().SetPaused(*this, true); }
void AudioSource::UnPause() { Audio().SetPaused(*this, false); }

bool AudioSource::isPlaying() const {
  World* world = World::Current();
  AudioSystem* audio = world != nullptr ? world->Find<AudioSystem>() : nullptr;
  return audio != nullptr && audio->IsPlaying(*this);
}

// A delayed start that is still waiting reads 0 too, because its sound is made only when it is
// due.
float AudioSource::time() const {
  World* world = World::Current();
  AudioSystem* audio = world != nullptr ? world->Find<AudioSystem>() : nullptr;
  return audio != nullptr ? static_cast<float>(audio->Position(*this)) : 0.0f;
}

void AudioSource::OnEnable() {
  // The clip is checked here because Play would log a warning each time a source without one is
  // enabled.
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace Engine
