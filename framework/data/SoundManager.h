#pragma once
// The framework's audio service: clips looked up by name, one player for
// effects at normal pitch, one for music, and a pool of extra players for
// effects played at a chosen pitch. Effects play only while the player's
// effects option is on; music starts or resumes only while the music option
// is on (turning it off does not stop music already playing).
//
// Pitched players are reused first-in first-out: a player goes back to the
// idle list once its sound has ended (at a pitch below 1 that is later than
// the clip's length), so the pool grows to the largest number of pitched
// effects that overlap and no player is handed out while it still sounds.
//
// Unknown names and disabled options make the play operations do nothing.
// Two clips with the same name are an error at creation (logged; the later
// clips are not added). (The game's own clip player is the plain SoundManager.)

#include <list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/Singleton.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace Kestrane {

class SoundManager : public Singleton<SoundManager> {
 public:
  /// The clips this service can play, keyed by their names; set in the scene data.
  std::vector<Engine::Ref<Engine::AudioClip>> clips;

  /// Plays the clip `key` once on the effects player, over what it already plays.
  static void PlaySfx(std::string_view key);
  /// Plays the clip `key` once at `pitch` (0..3) on an idle pitched player.
  static void PlaySfx(std::string_view key, float pitch);
  /// Starts the music `key` after `delay` seconds, looping or not; the music
  /// already current is not restarted.
  static void PlayMusic(std::string_view key, bool loop, float delay);
  /// True when `music` is the current music.
  static bool IsMusicPlaying(std::string_view music);
  /// Forgets the current music and stops the music player.
  static void StopMusic();
  /// Starts the music player's clip again when a music is current but not playing.
  static void ResumeMusic();
  /// Sets the music player's loop flag.
  static void SetLoopMusic(bool value);

  void Awake() override;

 private:
  Engine::Ref<Engine::AudioSource> _sfxPlayer;
  Engine::Ref<Engine::AudioSource> _musicPlayer;
  std::string _currentMusicKey;
  std::list<Engine::Ref<Engine::AudioSource>> _pitchedSfxPlayers;  // idle, oldest returned first
  std::map<std::string, Engine::Ref<Engine::AudioClip>, std::less<>> _dict;

  Engine::AudioClip* GetAudioClip(std::string_view key) const;
  bool MusicPlaying() const { return !_currentMusicKey.empty(); }
  Engine::Routine ReturnWhenDone(Engine::Ref<Engine::AudioSource> player);
};

}  // namespace Kestrane
