/*
 * Keeps the three options as flags in memory, filled from the store in Awake. Each setter changes
 * the flag and then the store, so reading a flag does not touch the store.
 */
#include "framework/data/Preference.h"

#include <string>

#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/TypeRegistry.h"

namespace Kestrane {

STACKWAY_REGISTER_TYPE(Preference, "Kestrane::Preference") {}

namespace {

bool Read(std::string_view key) { return Engine::PlayerPrefs::GetInt(std::string(key), 1) > 0; }

void Write(std::string_view key, bool on) { Engine::PlayerPrefs::SetInt(std::string(key), on ? 1 : 0); }

}  // namespace

// Until this runs the flags hold their initial true, the same answer an absent key gives.
void Preference::Awake() {
  _sfxOn = Read(OptionSfx);
  _musicOn = Read(OptionMusic);
  _vibrationOn = Read(OptionVibration);
}

void Preference::SetSfxOn(bool value) {
  _sfxOn = value;
  Write(OptionSfx, value);
}

void Preference::SetMusicOn(bool value) {
  _musicOn = value;
  Write(OptionMusic, value);
}

void Preference::SetVibrationOn(bool value) {
  _vibrationOn = value;
  Write(OptionVibration, value);
}

}  // namespace Kestrane
