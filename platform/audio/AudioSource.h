#pragma once
// A sound player on an object. It plays its own `clip` (Play, PlayDelayed),
// and any number of one-shots mixed over whatever it already plays
// (PlayOneShot); Stop silences all of them. Volume, pitch, mute and loop may
// change while it plays and apply from the next audio update.
//
// The audio system keeps the time of every sound on its own clock, advanced by
// the real frame time (the game's time scale does not slow sound), so whether a
// source plays reads the same with a device, the loopback mixer or no sound at
// all. Sounds are not placed in the world: every source is heard at full
// volume wherever its object is.

#include "platform/audio/AudioClip.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace Engine {

/// Which of the mixer's two groups a source plays into: the player's sound
/// and music switches and the pause's ducking act on a whole group.
enum class AudioGroup { Effects = 0, Music = 1 };

class AudioSource : public Behaviour {
 public:
  /// What Play and PlayDelayed play.
  Ref<AudioClip> clip;
  /// Linear gain, 0..1 (values outside are clamped).
  float volume = 1.0f;
  /// Speed and pitch factor, 0..3 (clamped): 2 plays an octave higher in half
  /// the time. Applies to the clip and to the one-shots.
  float pitch = 1.0f;
  /// The clip starts again when it ends (one-shots never loop).
  bool loop = false;
  /// Play the clip whenever the source becomes enabled on an active object.
  bool playOnAwake = true;
  /// Silences the source while it keeps playing (time runs on).
  bool mute = false;
  /// The mixer group it plays into (AudioSystem::setGroupMuted).
  AudioGroup group = AudioGroup::Effects;

  /// Plays `clip` from its start, replacing what the clip played before;
  /// one-shots go on. Warns and does nothing without a clip or while disabled.
  void Play();
  /// As Play, `delay` seconds of real time from now (at once for delay <= 0).
  /// The source counts as playing while it waits.
  void PlayDelayed(float delay);
  /// Plays `sound` once over what this source already plays, at
  /// volume × `volumeScale`.
  void PlayOneShot(const Ref<AudioClip>& sound, float volumeScale = 1.0f);
  /// Silences the clip and every one-shot, and cancels a delayed start.
  void Stop();
  /// Halts everything this source plays where it stands (sounds started later
  /// play as usual); UnPause resumes what was halted.
  void Pause();
  void UnPause();

  /// True while the clip or a one-shot plays, or a delayed start waits; false
  /// while paused.
  bool isPlaying() const;
  /// Position in the clip, seconds (0 when the clip does not play).
  float time() const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace Engine
