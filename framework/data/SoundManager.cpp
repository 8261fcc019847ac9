/*
 * Plays sounds by clip name: effects on one shared player or on pooled pitched ones, and a single
 * music track on its own player. Awake has to run first, since it picks the players and fills the
 * name table used for lookups. The static calls go through Instance() and do nothing without one.
 * Preference is asked at the moment a sound is started, so switching an option off blocks later
 * starts but does not by itself silence what is already sounding.
 */
#include "framework/data/SoundManager.h"

#include <fmt/format.h>

#include "framework/data/Preference.h"
#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "platform/engine/TypeRegistry.h"

namespace Kestrane {

STACKWAY_REGISTER_TYPE(SoundManager, "Kestrane::SoundManager") { type.Field("clips", &SoundManager::clips); }

namespace {

// Preference::Get() gives none after shut-down, which counts as off.
bool SfxOn() {
  const Preference* p = Preference::Get();
  return p && p->SfxOn();
}

bool MusicOn() {
  const Preference* p = Preference::Get();
  return p && p->MusicOn();
}

}  // namespace

void SoundManager::Awake() {
  std::vector<Engine::AudioSource*> players = GetComponents<Engine::AudioSource>();
  if (players.size() < 2) {
    // A single player already there stays unused: both roles get fresh ones.
    players = {gameObject().AddComponent<Engine::AudioSource>(), gameObject().AddComponent<Engine::AudioSource>()};
  }
  // Component order decides the roles; players beyond the second are left unused.
  _sfxPlayer = players[0];
  _musicPlayer = players[1];
  _musicPlayer->group = Engine::AudioGroup::Music;  // the music switch and the pause act on it

  for (const Engine::Ref<Engine::AudioClip>& clip : clips) {
    if (!clip) continue;
    // emplace keeps the first clip of a name: clips A, B, A, C leave A and B in the table.
    if (!_dict.emplace(clip->name(), clip).second) {
      Engine::Debug::LogError(
          fmt::format("[SoundManager] two clips are named \"{}\"; the clips after it are not added", clip->name()));
      return;
    }
  }
}

Engine::AudioClip* SoundManager::GetAudioClip(std::string_view key) const {
  const auto found = _dict.find(key);
  return found == _dict.end() ? nullptr : found->second.get();
}

void SoundManager::PlaySfx(std::string_view key) {
  SoundManager* self = Instance();
  if (!self || !SfxOn()) return;
  Engine::AudioClip* clip = self->GetAudioClip(key);
  if (clip && self->_sfxPlayer) self->_sfxPlayer->PlayOneShot(clip, 1.0f);
}

void SoundManager::PlaySfx(std::string_view key, float pitch) {
  SoundManager* self = Instance();
  if (!self || !SfxOn()) return;
  Engine::AudioClip* clip = self->GetAudioClip(key);
  if (!clip) return;
  Engine::Ref<Engine::AudioSource> player;
  while (!player && !self->_pitchedSfxPlayers.empty()) {  // a destroyed idle player is skipped
    player = self->_pitchedSfxPlayers.front();
    self->_pitchedSfxPlayers.pop_front();
  }
  // A player is added only when none is idle, so three overlapping pitched sounds need three
  // players.
  if (!player) player = self->gameObject().AddComponent<Engine::AudioSource>();
  // A reused player still carries its previous pitch.
  player->pitch = pitch;
  player->PlayOneShot(clip, 1.0f);
  self->StartCoroutine(self->ReturnWhenDone(player));
}

// The player is out of the queue while it sounds, so no other call can change its pitch midway.
Engine::Routine SoundManager::ReturnWhenDone(Engine::Ref<Engine::AudioSource> player) {
  // The pitch changes how long the clip sounds (half speed lasts twice as
  // long), so the player is watched rather than timed by the clip's length.
  while (player && player->isPlaying()) co_await Engine::NextFrame();
  if (player) _pitchedSfxPlayers.push_back(player);
}

void SoundManager::PlayMusic(std::string_view key, bool loop, float delay) {
  SoundManager* self = Instance();
  // Asking for the current track again changes nothing, not even its loop or delay.
  if (!self || !MusicOn() || key == self->_currentMusicKey) return;
  Engine::AudioClip* clip = self->GetAudioClip(key);
  if (!clip || !self->_musicPlayer) return;
  // Set only once clip and player are known, so a failed request leaves the current track alone.
  self->_currentMusicKey = std::string(key);
  Engine::AudioSource& music = *self->_musicPlayer;
  music.Stop();
  music.clip = clip;
  music.PlayDelayed(delay);
  music.loop = loop;
}

bool SoundManager::IsMusicPlaying(std::string_view music) {
  const SoundManager* self = Instance();
  return self && self->MusicPlaying() && self->_currentMusicKey == music;
}

void SoundManager::StopMusic() {
  SoundManager* self = Instance();
  if (!self) return;
  // With the key forgotten, PlayMusic can start the same track again.
  self->_currentMusicKey.clear();
  if (self->_musicPlayer) self->_musicPlayer->Stop();
}

void SoundManager::ResumeMusic() {
  SoundManager* self = Instance();
  if (!self || !MusicOn() || !self->MusicPlaying() || !self->_musicPlayer) return;
  if (!self->_musicPlayer->isPlaying()) self->_musicPlayer->Play();
}

void SoundManager::SetLoopMusic(bool value) {
  SoundManager* self = Instance();
  if (self && self->_musicPlayer) self->_musicPlayer->loop = value;
}

}  // namespace Kestrane
