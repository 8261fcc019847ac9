#pragma once
// The world's sound: every source that plays, its sounds and their clocks, and
// the backend they go to. Runs once a frame after the per-frame rules (the
// AfterUpdate phase): it applies what the sources changed, starts delayed
// clips that are due, lets the backend mix the frame, then moves every sound's
// position on by the frame's real time × its pitch and ends the ones that ran
// out. So a sound's length, a delay and a loop are measured on the same clock
// whichever backend is in use.
//
// The backend is whatever AudioBackend the world was given with
// world.Provide<AudioBackend>(...) before the first sound; without one, the
// silent backend.

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/System.h"

namespace Engine {

class World;

class AudioSystem final : public System {
 public:
  explicit AudioSystem(World& world);
  ~AudioSystem() override;

  PhaseMask phases() const override { return PhaseBit(SystemPhase::AfterUpdate); }
  void Run(SystemPhase phase) override;

  /// The backend sounds go to (made silent on first use if none was provided).
  AudioBackend& backend();
  /// Master volume over every source, 0..1.
  float volume() const { return _volume; }
  void setVolume(float volume);
  /// Silences a whole group (the player's sound or music switch) while its
  /// sounds keep their time; applies from this frame's audio update. Music is
  /// also ducked while the game is paused (GamePause).
  void setGroupMuted(AudioGroup group, bool muted) { _groupMuted[static_cast<std::size_t>(group)] = muted; }
  bool groupMuted(AudioGroup group) const { return _groupMuted[static_cast<std::size_t>(group)]; }

  // What AudioSource forwards to; see AudioSource.h.
  void Play(AudioSource& source, double delay);
  void PlayOneShot(AudioSource& source, const AudioClip& sound, float volumeScale);
  void Stop(AudioSource& source);
  void SetPaused(AudioSource& source, bool paused);
  bool IsPlaying(const AudioSource& source) const;
  double Position(const AudioSource& source) const;

  /// Sounds playing or waiting to start, over every source (benchmarks, tests).
  std::size_t soundCount() const;

 private:
  struct Sound {
    VoiceId voice = 0;  // 0 when the backend had no voice: still timed, not heard
    std::shared_ptr<const AudioData> data;
    double position = 0.0;  // seconds into the sound
    float volumeScale = 1.0f;
    bool paused = false;
    VoiceSettings sent;  // what the backend was last told
  };
  struct Playback {
    Ref<AudioSource> source;
    const AudioSource* key = nullptr;  // identity, also once the source is gone
    std::optional<Sound> clipSound;    // what Play started
    Ref<AudioClip> clipPlayed;         // the clip it came from
    double delayLeft = -1.0;           // >= 0 while a delayed start waits
    bool delayPaused = false;
    std::vector<Sound> oneShots;
  };

  Playback* Find(const AudioSource& source);
  const Playback* Find(const AudioSource& source) const;
  Playback& Entry(AudioSource& source);
  VoiceSettings SettingsFor(const AudioSource& source, float volumeScale, bool loop) const;
  Sound StartSound(const AudioSource& source, std::shared_ptr<const AudioData> data, float volumeScale, bool loop);
  void StartClip(Playback& playback, AudioSource& source);
  void StopSound(Sound& sound);
  void StopAll(Playback& playback);
  /// Moves a sound on by `seconds`; false once it has ended (and was released).
  bool Advance(Sound& sound, double seconds, bool loop);
  static bool Idle(const Playback& playback);

  World& _world;
  AudioBackend* _backendSeen = nullptr;
  float _volume = 1.0f;
  bool _groupMuted[2] = {false, false};
  std::vector<Playback> _playing;
};

}  // namespace Engine
