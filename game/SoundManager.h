#pragma once
// The game's clip player: one audio source that plays the six short clips of
// the game as one-shots. The first one to reach its first frame survives scene
// loads and serves the whole run; later copies remove themselves.

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace Engine {
class AudioClip;
class AudioSource;
}  // namespace Engine

class SoundManager : public Engine::Behaviour {
 public:
  Engine::Ref<Engine::AudioSource> _AS;  // plays every clip

  // The registered clip player; set once, never cleared.
  static Engine::Ref<SoundManager> instance;

  Engine::Ref<Engine::AudioClip> levelComplete;
  Engine::Ref<Engine::AudioClip> levelFail;
  Engine::Ref<Engine::AudioClip> vehicleTouch;
  Engine::Ref<Engine::AudioClip> boxTouch;
  Engine::Ref<Engine::AudioClip> cashRegister;
  Engine::Ref<Engine::AudioClip> coins;

  // Claims `instance` and survives scene loads, or removes this duplicate.
  void Start() override;

  // Plays `clip` once on `_AS`, over whatever the source already plays.
  void playMySound(Engine::Ref<Engine::AudioClip> clip);

  // Plays one of the registered player's clips, e.g. PlayClip(&SoundManager::coins);
  // nothing when no clip player is registered (the only guard around sound).
  static void PlayClip(Engine::Ref<Engine::AudioClip> SoundManager::*clip);
};
