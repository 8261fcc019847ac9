/*
 * Keeps one playback entry per sounding source: its clip sound, a possible delayed start and its
 * one-shots. Requests start, stop or pause voices at once, while changes to a source's fields wait
 * for Run, which compares them with the settings last sent. Run then advances the backend, moves
 * the sounds on by the same step and drops entries left with nothing to do. Ends are worked out
 * here from position and length, so a sound without a voice still runs its full time.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/SilentAudioBackend.h"
#include "platform/engine/GamePause.h"
#include "platform/engine/World.h"

namespace Engine {

namespace {
// Clock values are sums of frame steps; this absorbs their rounding (well under
// one sample at any output rate).
constexpr double kTimeEpsilon = 1e-6;
constexpr float kMaxPitch = 3.0f;
}  // namespace

AudioSystem::AudioSystem(World& world) : _world(world) {}

AudioSystem::~AudioSystem() {
  // Systems go after every object; the backend may already be gone, so only
  // forget the sounds.
  _playing.clear();
}

AudioBackend& AudioSystem::backend() {
  AudioBackend* current = _world.Find<AudioBackend>();
  if (current == nullptr) current = &_world.Provide<AudioBackend>(std::make_unique<SilentAudioBackend>());
  if (current != _backendSeen) {
    // Voices belong to the backend that made them; a new backend starts afresh,
    // and the sounds go on being timed without being heard.
    for (Playback& p : _playing) {
      if (p.clipSound) p.clipSound->voice = 0;
      for (Sound& s : p.oneShots) s.voice = 0;
    }
    _backendSeen = current;
  }
  return *current;
}

void AudioSystem::setVolume(float volume) { _volume = std::clamp(volume, 0.0f, 1.0f); }

// Matching the address alone is not enough: an entry can outlive its source until the next Run,
// and a new source may sit at the same address. The reference must still lead to the source too.
AudioSystem::Playback* AudioSystem::Find(const AudioSource& source) {
  for (Playback& p : _playing)
    if (p.key == &source && p.source.get() == &source) return &p;
  return nullptr;
}

const AudioSystem::Playback* AudioSystem::Find(const AudioSource& source) const {
  return const_cast<AudioSystem*>(this)->Find(source);
}

AudioSystem::Playback& AudioSystem::Entry(AudioSource& source) {
  if (Playback* p = Find(source)) return *p;
  Playback& p = _playing.emplace_back();
  p.source = &source;
  p.key = &source;
  return p;
}

VoiceSettings AudioSystem::SettingsFor(const AudioSource& source, float volumeScale, bool loop) const {
  VoiceSettings s;
  const float volume = source.volume * volumeScale;
  // The scale is applied before the clamp and the master volume after it: volume 0.5 with scale 3
  // gives 1, then 0.4 at master volume 0.4. A volume that is not finite is silent, as clamp would
  // let NaN through.
  s.gain = source.mute || groupMuted(source.group) || !std::isfinite(volume)
               ? 0.0f
               : std::clamp(volume, 0.0f, 1.0f) * _volume;
  if (source.group == AudioGroup::Music && GamePause::paused()) s.gain *= GamePause::kMusicDuck;
  // At pitch 0 the position stands still, so the sound does not end until the pitch, the clip or
  // the source changes or it is stopped.
  s.pitch = std::isfinite(source.pitch) ? std::clamp(source.pitch, 0.0f, kMaxPitch) : 1.0f;
  s.loop = loop;
  return s;
}

AudioSystem::Sound AudioSystem::StartSound(const AudioSource& source, std::shared_ptr<const AudioData> data,
                                           float volumeScale, bool loop) {
  Sound sound;
  sound.volumeScale = volumeScale;
  // Kept so that Run sends an update only when the settings differ from these.
  sound.sent = SettingsFor(source, volumeScale, loop);
  sound.data = std::move(data);
  sound.voice = backend().Start(sound.data, sound.sent, 0.0);
  return sound;
}

void AudioSystem::StopSound(Sound& sound) {
  if (sound.voice != 0) backend().Stop(sound.voice);
  sound.voice = 0;
}

// Leaves the entry itself in place, so Run can call this while looping over the entries; the idle
// entry is erased at the end of Run. A negative delay means no start is waiting.
void AudioSystem::StopAll(Playback& p) {
  if (p.clipSound) StopSound(*p.clipSound);
  p.clipSound.reset();
  p.clipPlayed = nullptr;
  p.delayLeft = -1.0;
  p.delayPaused = false;
  for (Sound& s : p.oneShots) StopSound(s);
  p.oneShots.clear();
}

void AudioSystem::StartClip(Playback& p, AudioSource& source) {
  if (p.clipSound) StopSound(*p.clipSound);
  p.clipSound.reset();
  p.delayLeft = -1.0;
  p.delayPaused = false;
  AudioClip* clip = source.clip.get();
  p.clipPlayed = clip;
  if (clip == nullptr) return;
  p.clipSound = StartSound(source, clip->data(), 1.0f, source.loop);
}

void AudioSystem::Play(AudioSource& source, double delay) {
  Playback& p = Entry(source);
  if (delay > kTimeEpsilon) {
    if (p.clipSound) StopSound(*p.clipSound);
    p.clipSound.reset();
    // When the delay runs out, StartClip reads the source's clip again, so a clip assigned during
    // the wait is the one that plays.
    p.clipPlayed = source.clip;
    p.delayLeft = delay;
    p.delayPaused = false;
  } else {
    StartClip(p, source);
  }
}

void AudioSystem::PlayOneShot(AudioSource& source, const AudioClip& sound, float volumeScale) {
  Playback& p = Entry(source);
  p.oneShots.push_back(StartSound(source, sound.data(), std::max(volumeScale, 0.0f), false));
}

void AudioSystem::Stop(AudioSource& source) {
  if (Playback* p = Find(source)) StopAll(*p);
}

void AudioSystem::SetPaused(AudioSource& source, bool paused) {
  Playback* p = Find(source);
  if (p == nullptr) return;
  auto apply = [&](Sound& s) {
    if (s.paused == paused) return;
    s.paused = paused;
    if (s.voice != 0) backend().SetPaused(s.voice, paused);
  };
  if (p->clipSound) apply(*p->clipSound);
  for (Sound& s : p->oneShots) apply(s);
  // Pause is kept per sound and per waiting delay, not per source, so sounds started later are not
  // held.
  if (p->delayLeft >= 0.0) p->delayPaused = paused;
}

bool AudioSystem::IsPlaying(const AudioSource& source) const {
  const Playback* p = Find(source);
  if (p == nullptr) return false;
  if (p->clipSound && !p->clipSound->paused) return true;
  if (p->delayLeft >= 0.0 && !p->delayPaused) return true;
  return std::any_of(p->oneShots.begin(), p->oneShots.end(), [](const Sound& s) { return !s.paused; });
}

double AudioSystem::Position(const AudioSource& source) const {
  const Playback* p = Find(source);
  return p != nullptr && p->clipSound ? p->clipSound->position : 0.0;
}

std::size_t AudioSystem::soundCount() const {
  std::size_t n = 0;
  for (const Playback& p : _playing) n += (p.clipSound ? 1 : 0) + (p.delayLeft >= 0.0 ? 1 : 0) + p.oneShots.size();
  return n;
}

// Returns false once the sound has ended. A looping sound of 2 s at position 1.9 that moves 0.3 s
// wraps to 0.2; one without length ends even when looping, which keeps fmod from dividing by zero.
bool AudioSystem::Advance(Sound& sound, double seconds, bool loop) {
  if (sound.paused) return true;
  const double length = sound.data->length();
  sound.position += seconds * sound.sent.pitch;
  if (sound.position < length - kTimeEpsilon) return true;
  if (loop && length > 0.0) {
    sound.position = std::fmod(sound.position, length);
    return true;
  }
  // Release rather than Stop, so output still queued is not cut off.
  if (sound.voice != 0) backend().Release(sound.voice);
  sound.voice = 0;
  return false;
}

bool AudioSystem::Idle(const Playback& p) { return !p.clipSound && p.delayLeft < 0.0 && p.oneShots.empty(); }

void AudioSystem::Run(SystemPhase) {
  AudioBackend& out = backend();
  const double step = _world.clock().unscaledDeltaTime();

  // What the sources changed since the last frame, and delayed starts now due.
  for (Playback& p : _playing) {
    AudioSource* source = p.source.get();
    if (source == nullptr) {
      StopAll(p);
      continue;
    }
    if (p.clipSound && source->clip != p.clipPlayed) {
      // Giving a source another clip silences the one it was playing.
      StopSound(*p.clipSound);
      p.clipSound.reset();
    }
    // The countdown below stops at 0 and the clip starts here a frame later: 0.05 s at steps of
    // 0.02 s leaves 0.03, 0.01, 0, and the fourth Run starts it.
    if (p.delayLeft >= 0.0 && !p.delayPaused && p.delayLeft <= kTimeEpsilon) StartClip(p, *source);
    auto push = [&](Sound& s, bool loop) {
      const VoiceSettings now = SettingsFor(*source, s.volumeScale, loop);
      if (now == s.sent) return;
      s.sent = now;
      if (s.voice != 0) out.Update(s.voice, now);
    };
    if (p.clipSound) push(*p.clipSound, source->loop);
    for (Sound& s : p.oneShots) push(s, false);
  }

  out.Advance(step);

  // The frame has been heard: move every sound on and end those that ran out.
  for (Playback& p : _playing) {
    if (p.clipSound && !Advance(*p.clipSound, step, p.clipSound->sent.loop)) p.clipSound.reset();
    std::erase_if(p.oneShots, [&](Sound& s) { return !Advance(s, step, false); });
    if (p.delayLeft >= 0.0 && !p.delayPaused) p.delayLeft = std::max(0.0, p.delayLeft - step);
  }
  // Paused sounds and delays do not count as idle, so their entries stay until resumed or stopped.
  std::erase_if(_playing, [](const Playback& p) { return Idle(p); });
}

}  // namespace Engine
