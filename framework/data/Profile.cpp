#include "framework/data/Profile.h"

#include <ctime>
#include <filesystem>
#include <system_error>

#include <fmt/format.h>

#include "framework/core/EventManager.h"
#include "framework/core/Settings.h"
#include "framework/data/Security.h"
#include "platform/engine/Application.h"
#include "platform/engine/Files.h"
#include "platform/engine/JsonUtility.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeRegistry.h"

namespace Kestrane {

// The save file's JSON form: these members, in this order.
STACKWAY_RECORD(Profile::UserData, nCoins, level, playCount, firstTime, skins, currentSkin)

STACKWAY_REGISTER_TYPE(Profile, "Kestrane::Profile") {}

// ---- loading and saving ----

void Profile::Awake() { LoadLocal(); }

void Profile::Update() {
  // A change is written at the end of its frame; a save that failed is tried
  // again with the next change, or after a pause so that a full disk is not
  // asked again every frame.
  const bool retryDue = _unsaved && Engine::Time::unscaledTime() - _lastAttempt >= RetrySeconds;
  if (!_modifed && !retryDue) return;
  _modifed = false;
  SaveLocal();
}

void Profile::OnServiceQuit() { SavePending(); }
void Profile::OnServiceDestroy() { SavePending(); }

void Profile::SavePending() {
  if (!_modifed && !_unsaved) return;
  _modifed = false;
  SaveLocal();
}

bool Profile::SaveFailing() {
  const SingletonState& state = SingletonState::For<Profile>();
  const auto* self = static_cast<const Profile*>(state.instance.get());
  return self && self->_unsaved;
}

std::string Profile::SavePath() {
  const std::string folder = Engine::Application::persistentDataPath();
  return folder.empty() ? std::string() : folder + std::string(SaveFile);
}

std::optional<Profile::UserData> Profile::ReadRecord(std::string_view json) {
  // An absent list or first-open text is written as null by some savers; such
  // a record is mended (no skins yet, no first-open time) rather than refused.
  std::optional<Engine::OrderedJson> record = Engine::JsonUtility::Parse(json);
  if (!record || !record->is_object()) return std::nullopt;
  for (const char* member : {"skins", "firstTime"}) {
    auto it = record->find(member);
    if (it != record->end() && it->is_null()) record->erase(it);
  }
  UserData data;
  if (!Engine::JsonUtility::FromJsonValue(*record, data)) return std::nullopt;
  return data;
}

void Profile::LoadLocal() {
  const std::string path = SavePath();
  // A world without a data folder keeps nothing on disk: the profile lives in memory only.
  if (!path.empty()) {
    _passphrase = Settings::Text(PassphaseSetting);
    // An empty pass phrase is no key: a save made with it could not be told from a damaged one.
    if (_passphrase && _passphrase->empty()) _passphrase.reset();
    if (!_passphrase) {
      Engine::Debug::LogError("[Profile] the settings file gives no pass phrase: progress is kept in memory only and "
                              "the save file is left as it is");
      _writeRefused = true;
    } else if (Engine::Application::playerDataReadOnly()) {
      // Another copy of the game owns the data folder; what it saves is what stays.
      _writeRefused = true;
    }
  }

  if (!path.empty() && _passphrase) {
    Engine::FileRead read = Engine::Files::Read(path);
    if (read.status == Engine::FileRead::Status::Unreadable) {
      // Not read is not damaged: the file may hold all the progress, so it is neither set aside nor replaced.
      Engine::Debug::LogError(fmt::format("[Profile] cannot read the save file {}: {}; playing on with progress kept "
                                          "in memory, the file is left as it is",
                                          path, read.reason));
      _writeRefused = true;
    } else if (read.ok()) {
      std::optional<UserData> loaded;
      if (auto json = Security::Decrypt(read.bytes, *_passphrase)) loaded = ReadRecord(json.value());
      if (loaded)
        _data = std::move(loaded);
      else if (!_writeRefused)
        KeepAside(path);
    }
  }

  if (!_data) {
    _data = UserData{};
    _data->firstTime = FormatTime(std::chrono::system_clock::now());
    RequestSave();
  }
  if (_data->skins.empty()) {
    _data->skins.emplace_back(DefaultSkin);
    _data->currentSkin = 0;
    RequestSave();
  }
  if (_data->level <= 0) {
    _data->level = 1;
    RequestSave();
  }
}

void Profile::KeepAside(const std::string& path) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  std::string aside = fmt::format("{}.unreadable-{}", path, stamp);
  std::error_code ec;
  for (int n = 2; std::filesystem::exists(aside, ec); ++n) aside = fmt::format("{}.unreadable-{}-{}", path, stamp, n);
  std::filesystem::rename(path, aside, ec);
  if (ec) {
    // Kept where it is, and so never replaced: a fresh profile must not cost the old one.
    Engine::Debug::LogWarning(fmt::format(
        "[Profile] the save file could not be read and could not be kept aside ({}); it is left as it is",
        ec.message()));
    _writeRefused = true;
  } else {
    Engine::Debug::LogWarning(fmt::format("[Profile] the save file could not be read; kept as {}", aside));
  }
}

void Profile::SaveLocal() {
  const std::string path = SavePath();
  if (!_data || path.empty() || _writeRefused) return;
  _lastAttempt = Engine::Time::unscaledTime();
  const std::string json = Engine::JsonUtility::ToJson(*_data);
  auto text = Security::Encrypt(json, *_passphrase);
  // The write logs its own failure, with the file and the reason, at a bounded pace.
  const bool saved = text && Engine::Files::WriteAtomic(path, text.value()).ok();
  if (!text && !_unsaved) Engine::Debug::LogWarning("[Profile] not saved: " + text.error().message);
  _unsaved = !saved;
}

void Profile::RequestSave() {
  // LoadLocal calls this from Awake, possibly while Instance is still creating the service. The
  // per-type lock is recursive so that the same thread can enter again, and FindObjectOfType must
  // then find this object, as the state does not hold it yet.
  if (Profile* self = Instance()) self->_modifed = true;
}

// ---- values ----

bool Profile::Vip() {
  const Profile* self = Instance();
  return self && self->_vip;
}

void Profile::SetVip(bool value) {
  Profile* self = Instance();
  // An equal value returns early, so only a real change is announced. The flag is not among the
  // saved members, so no save is requested.
  if (!self || self->_vip == value) return;
  self->_vip = value;
  EventManager::Annouce(EventType::VipChanged);
}

std::int32_t Profile::CoinAmount() {
  const Profile* self = Instance();
  return self && self->_data ? self->_data->nCoins : 0;
}

void Profile::SetCoinAmount(std::int32_t value) {
  Profile* self = Instance();
  if (!self || !self->_data) return;
  self->_data->nCoins = value;
  // Announced after the amount is stored, so a handler that asks for CoinAmount gets the new one.
  // Unlike SetVip, setting the same value announces again.
  EventManager::Annouce(EventType::CoinAmountChanged);
  RequestSave();
}

std::int32_t Profile::Level() {
  const Profile* self = Instance();
  return self && self->_data ? self->_data->level : 1;
}

void Profile::SetLevel(std::int32_t value) {
  Profile* self = Instance();
  if (!self || !self->_data) return;
  self->_data->level = value < 2 ? 1 : value;
  RequestSave();
}

std::int32_t Profile::PlayCount() {
  const Profile* self = Instance();
  return self && self->_data ? self->_data->playCount : 0;
}

void Profile::SetPlayCount(std::int32_t value) {
  Profile* self = Instance();
  if (!self || !self->_data) return;
  self->_data->playCount = value;
  RequestSave();
}

std::chrono::system_clock::time_point Profile::FirstOpenTime() {
  const Profile* self = Instance();
  // An empty or unreadable text falls through to the current time, an answer that moves on with
  // each call.
  if (self && self->_data && !self->_data->firstTime.empty())
    if (auto parsed = ParseTime(self->_data->firstTime)) return *parsed;
  return std::chrono::system_clock::now();
}

std::vector<std::string>* Profile::Skins() {
  Profile* self = Instance();
  // Points into the live list: changes made through it take effect at once but do not mark the
  // profile as modified.
  return self && self->_data ? &self->_data->skins : nullptr;
}

std::int32_t Profile::CurrentSkinIndex() {
  const Profile* self = Instance();
  return self && self->_data ? self->_data->currentSkin : 0;
}

void Profile::SetCurrentSkinIndex(std::int32_t value) {
  Profile* self = Instance();
  if (!self || !self->_data) return;
  if (value < 0 || value >= static_cast<std::int32_t>(self->_data->skins.size())) return;
  self->_data->currentSkin = value;
  RequestSave();
}

void Profile::UnlockSkin(std::string_view skin) {
  Profile* self = Instance();
  if (!self || !self->_data || skin.empty()) return;
  auto& skins = self->_data->skins;
  for (const std::string& s : skins)
    if (s == skin) return;
  // Taken before the append, so the old size is the new skin's index: with two skins owned, the
  // third sits at 2 and becomes the current one.
  self->_data->currentSkin = static_cast<std::int32_t>(skins.size());
  skins.emplace_back(skin);
  RequestSave();
}

std::string Profile::CurrentSkin() const {
  if (!_data) return {};
  const std::int32_t i = _data->currentSkin;
  // The index may come straight from the save file, where its range is not checked, so it is
  // tested on each read.
  if (i < 0 || i >= static_cast<std::int32_t>(_data->skins.size())) return {};
  return _data->skins[static_cast<std::size_t>(i)];
}

void Profile::SetCurrentSkin(std::string_view name) {
  if (!_data) return;
  const auto& skins = _data->skins;
  for (std::size_t i = 0; i < skins.size(); ++i) {
    if (skins[i] == name) {
      _data->currentSkin = static_cast<std::int32_t>(i);
      _modifed = true;
      return;
    }
  }
}

// ---- time text ----

std::string Profile::FormatTime(std::chrono::system_clock::time_point time) {
  const std::time_t t = std::chrono::system_clock::to_time_t(time);
  std::tm local{};
  localtime_r(&t, &local);
  char text[32];
  // Local time without a zone, so the same text means another moment once the device's zone
  // changes.
  std::strftime(text, sizeof text, "%m/%d/%Y %H:%M:%S", &local);
  return text;
}

std::optional<std::chrono::system_clock::time_point> Profile::ParseTime(std::string_view text) {
  int month = 0, day = 0, year = 0, hour = 0, minute = 0, second = 0;
  char tail = 0;
  const std::string s(text);
  // The final %c catches anything after the seconds and would raise the count to 7, so 6 means the
  // text ended there.
  const bool general = std::sscanf(s.c_str(), "%d/%d/%d %d:%d:%d%c", &month, &day, &year, &hour, &minute, &second,
                                   &tail) == 6;
  // A failed first attempt may have filled some of the variables, but a match here assigns all six
  // again.
  const bool iso = !general && std::sscanf(s.c_str(), "%d-%d-%dT%d:%d:%d%c", &year, &month, &day, &hour, &minute,
                                           &second, &tail) == 6;
  if (!general && !iso) return std::nullopt;
  // Checked before mktime, which would carry a minute of 75 into the next hour instead of refusing
  // it.
  if (month < 1 || month > 12 || day < 1 || day > 31 || year < 1 || year > 9999 || hour < 0 || hour > 23 ||
      minute < 0 || minute > 59 || second < 0 || second > 59)
    return std::nullopt;
  std::tm local{};
  local.tm_year = year - 1900;
  local.tm_mon = month - 1;
  local.tm_mday = day;
  local.tm_hour = hour;
  local.tm_min = minute;
  local.tm_sec = second;
  // Lets mktime decide whether daylight saving applies; a fixed 0 would shift summer times by an
  // hour where it does.
  local.tm_isdst = -1;
  // mktime corrects its argument in place, so the comparison below needs this copy.
  const std::tm asked = local;
  const std::time_t t = std::mktime(&local);
  // mktime rolls 31 February over into March; such a date is not a date.
  if (t == static_cast<std::time_t>(-1) || local.tm_mday != asked.tm_mday || local.tm_mon != asked.tm_mon)
    return std::nullopt;
  // The clock counts nanoseconds, so it spans only about 1678 to 2262; a year
  // outside that is no first-open time this profile could have had.
  using Clock = std::chrono::system_clock;
  constexpr auto earliest = std::chrono::floor<std::chrono::seconds>(Clock::time_point::min().time_since_epoch());
  constexpr auto latest = std::chrono::floor<std::chrono::seconds>(Clock::time_point::max().time_since_epoch());
  // The limits are floored to whole seconds, so the earliest can lie just before the clock's real
  // minimum; the strict comparison drops that second, which would overflow in from_time_t.
  if (t <= earliest.count() || t >= latest.count()) return std::nullopt;
  return Clock::from_time_t(t);
}

}  // namespace Kestrane
