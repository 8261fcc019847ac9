/*
 * Keeps one clip player for the whole run and routes every PlayClip call to it. Registration
 * happens in Start, so a clip asked for before then is silent.
 */
#include "game/SoundManager.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Object.h"
#include "platform/engine/TypeRegistry.h"

Engine::Ref<SoundManager> SoundManager::instance;

STACKWAY_REGISTER_TYPE(SoundManager, "SoundManager") {
  type.Field("_AS", &SoundManager::_AS)
      .Field("levelComplete", &SoundManager::levelComplete)
      .Field("levelFail", &SoundManager::levelFail)
      .Field("vehicleTouch", &SoundManager::vehicleTouch)
      .Field("boxTouch", &SoundManager::boxTouch)
      .Field("cashRegister", &SoundManager::cashRegister)
      .Field("coins", &SoundManager::coins);
}

void SoundManager::Start() {
  if (instance) {
    // The clips of the first player keep serving; the object that carried this
    // duplicate stays in its scene.
    Engine::Destroy(this);
    return;
  }
  instance = this;
  // Keeps the whole object across scene loads, so `instance` stays valid for later scenes.
  Engine::DontDestroyOnLoad(&gameObject());
}

void SoundManager::playMySound(Engine::Ref<Engine::AudioClip> clip) {
  // An unset source or clip means silence, so a clip may be left empty in the level data.
  if (_AS && clip) _AS->PlayOneShot(clip);
}

void SoundManager::PlayClip(Engine::Ref<Engine::AudioClip> SoundManager::*clip) {
  // The member pointer is resolved on the registered player, so callers name a clip without
  // holding a player themselves.
  if (instance) instance->playMySound(instance.get()->*clip);
}
