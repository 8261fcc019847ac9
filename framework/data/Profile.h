#pragma once
// The player's progress: coins, level, play count, first-open time, unlocked
// skins with the one in use, and a VIP flag that lives only while the
// application runs.
//
// The saved part is one record, UserData, kept as compact JSON (members in
// field order) inside the encrypted save file <persistent data>/save.dat (see
// Security.h for the layout). The file is an interchange format: a save from
// any other installation with the same pass phrase loads unchanged, and ours
// loads there. The pass phrase comes from the build's settings file.
//
// The profile loads the file once, when it is created; setters change the
// record and request a save, and the per-frame update writes the file at most
// once per frame however many values changed. Writes replace the file
// atomically (temporary file, flush, rename), so a crash mid-save never
// leaves a damaged file. A save that fails stays pending: it is tried again
// with the next change, every RetrySeconds, and when the application quits.
//
// A file that was read and found damaged (not Base64, another pass phrase, not
// a record) is kept aside as save.dat.unreadable-<date>-<time> before a fresh
// profile takes its place, so earlier progress can still be recovered. A file
// that cannot be read at all (no permission, an I/O error) is left alone: one
// error line gives the system's reason and the run plays on in memory, never
// writing over it. Neither is the file written without a pass phrase (an empty
// one counts as none) or while another copy of the game holds the data folder.
// Coin and VIP changes are announced through EventManager.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/Singleton.h"

namespace Kestrane {

class Profile : public Singleton<Profile> {
 public:
  /// The saved record; member names are the JSON keys, in this order.
  struct UserData {
    std::int32_t nCoins = 0;          ///< coin amount; not clamped
    std::int32_t level = 1;           ///< current level, from 1
    std::int32_t playCount = 0;       ///< plays, as set by callers
    std::string firstTime;            ///< local time of the first start, "MM/dd/yyyy HH:mm:ss"
    std::vector<std::string> skins;   ///< unlocked skins in unlock order, each once
    std::int32_t currentSkin = 0;     ///< index into skins of the skin in use
  };

  /// File name appended to the persistent data folder.
  static constexpr std::string_view SaveFile = "/save.dat";
  /// Key of the pass phrase in the settings file (Settings.h).
  static constexpr std::string_view PassphaseSetting = "Passphase";
  /// The skin every profile starts with.
  static constexpr std::string_view DefaultSkin = "Boy";
  /// Seconds between attempts while saves keep failing and nothing changes.
  static constexpr float RetrySeconds = 5.0f;

  /// The single instance (created, and so loaded, on first use); none after shut-down.
  static Profile* Get() { return Instance(); }

  /// VIP flag; not saved, false at every start. Setting a new value announces VipChanged.
  static bool Vip();
  static void SetVip(bool value);
  /// Coin amount (0 without data). Setting stores the value unchanged, announces
  /// CoinAmountChanged and requests a save.
  static std::int32_t CoinAmount();
  static void SetCoinAmount(std::int32_t value);
  /// Current level, from 1 (1 without data). Values below 2 are stored as 1.
  static std::int32_t Level();
  static void SetLevel(std::int32_t value);
  /// Play count (0 without data).
  static std::int32_t PlayCount();
  static void SetPlayCount(std::int32_t value);
  /// When the profile was first created; the time of the call when unknown.
  static std::chrono::system_clock::time_point FirstOpenTime();
  /// The live skin list itself; none without data.
  static std::vector<std::string>* Skins();
  /// Index of the skin in use (0 without data). Set only to 0..skins-1; else ignored.
  static std::int32_t CurrentSkinIndex();
  static void SetCurrentSkinIndex(std::int32_t value);
  /// Unlocks `skin` and makes it the one in use; ignored when empty or already unlocked.
  static void UnlockSkin(std::string_view skin);
  /// Asks for the record to be written at the end of this frame's update.
  static void RequestSave();
  /// True while the last save failed and its change is still only in memory.
  /// Asks nothing of the instance, so it never creates one.
  static bool SaveFailing();

  /// The name of the skin in use; empty when the index is outside the list.
  std::string CurrentSkin() const;
  /// Makes the first skin named `name` the one in use; ignored when there is none.
  void SetCurrentSkin(std::string_view name);

  /// The save file's path: the persistent data folder followed by SaveFile;
  /// empty in a world without a data folder, where the profile is never saved.
  static std::string SavePath();
  /// Formats a local time the way firstTime holds it ("12/18/2023 09:41:07").
  static std::string FormatTime(std::chrono::system_clock::time_point time);
  /// Reads firstTime's form back (also one-digit fields and the ISO form); none when malformed.
  static std::optional<std::chrono::system_clock::time_point> ParseTime(std::string_view text);

  void Awake() override;
  void Update() override;

  /// Reads a decrypted record, mending members given as null; none when it is no record.
  static std::optional<UserData> ReadRecord(std::string_view json);

 protected:
  void OnServiceQuit() override;
  void OnServiceDestroy() override;

 private:
  std::optional<UserData> _data;
  bool _vip = false;
  bool _modifed = false;
  std::optional<std::string> _passphrase;  // none when the settings file lacks it: no saving then
  bool _writeRefused = false;              // the save file must stay as it is for this run
  bool _unsaved = false;                   // the last save failed
  float _lastAttempt = 0;                  // unscaled time of the last save

  void LoadLocal();
  void SaveLocal();
  void SavePending();
  void KeepAside(const std::string& path);
};

}  // namespace Kestrane
