#pragma once
// The player's three on/off options: sound effects, music and vibration.
// Read once from the key-value preference store when the service is created;
// every set writes the store at once (1 for on, 0 for off), also when the
// value does not change. A stored value above 0 reads as on, 0 or below as off;
// an absent key reads as on. Readers ask the property each time they need it.

#include <string_view>

#include "framework/core/Singleton.h"

namespace Kestrane {

class Preference : public Singleton<Preference> {
 public:
  static constexpr std::string_view OptionSfx = "Sfx";
  static constexpr std::string_view OptionMusic = "Music";
  static constexpr std::string_view OptionVibration = "Vibration";

  /// The single instance (created on first use); none after shut-down.
  static Preference* Get() { return Instance(); }

  /// Sound effects may play.
  bool SfxOn() const { return _sfxOn; }
  void SetSfxOn(bool value);
  /// Music may start or resume.
  bool MusicOn() const { return _musicOn; }
  void SetMusicOn(bool value);
  /// Haptic feedback may play.
  bool VibrationOn() const { return _vibrationOn; }
  void SetVibrationOn(bool value);

  void Awake() override;

 private:
  bool _sfxOn = true;
  bool _musicOn = true;
  bool _vibrationOn = true;
};

}  // namespace Kestrane
