/*
 * Holds typed preferences in a map in memory and mirrors them to one JSON file. Construction loads
 * the file once; after that the getters read the map alone, while setters and deletes that alter
 * it end in Changed, which marks it dirty. Run turns a dirty map into a write, and the destructor
 * makes a last attempt. With writeRefused_ set, all of this goes on in memory and Save leaves the
 * file untouched.
 */
#include "platform/engine/PrefsStore.h"

#include <chrono>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/engine/NumberRange.h"
#include "platform/engine/World.h"

namespace Engine {

namespace {
std::filesystem::path FileIn(const std::filesystem::path& dataDir) {
  // Joining an empty folder would give a bare "prefs.json", relative to the working directory, so
  // the empty path is passed on instead.
  return dataDir.empty() ? std::filesystem::path() : dataDir / "prefs.json";
}

// Read from the steady clock, so that setting the system time neither hastens nor delays a retry.
double SteadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
}  // namespace

PrefsStore::PrefsStore(World& world)
    : PrefsStore(FileIn(world.config().dataDir), world.config().playerDataReadOnly) {}

PrefsStore::PrefsStore(std::filesystem::path file, bool readOnly) : file_(std::move(file)), writeRefused_(readOnly) {
  Load();
}

PrefsStore::~PrefsStore() {
  if (dirty_) Save();
}

void PrefsStore::Load() {
  if (file_.empty()) return;
  FileRead read = Files::Read(file_);
  if (read.status == FileRead::Status::Missing) return;
  if (read.status == FileRead::Status::Unreadable) {
    // Not read is not damaged: what it holds may be all the progress, so it is neither set aside nor replaced.
    Debug::LogError("cannot read the preference file " + file_.string() + ": " + read.reason +
                    "; playing on with preferences kept in memory, the file is left as it is");
    writeRefused_ = true;
    return;
  }
  // With exceptions off, malformed text gives a discarded value, which is not an object and so
  // fails the next test just as a top-level array does.
  nlohmann::json j = nlohmann::json::parse(read.bytes, nullptr, false);
  bool ok = j.is_object();
  if (ok) {
    // The JSON type picks the kind: 3 becomes an int, 3.0 a float. With a 32-bit int, 3000000000
    // fits no branch, nor do true and null; one such entry drops the whole map below, including
    // keys already read.
    for (auto& [key, v] : j.items()) {
      // A number the store cannot hold as it is makes the file unreadable, like any other bad value.
      if (v.is_number_integer() && IsWholeIn<int>(v.get<double>())) values_[key] = static_cast<int>(v.get<std::int64_t>());
      else if (v.is_number_float() && IsWithin<float>(v.get<double>())) values_[key] = v.get<float>();
      else if (v.is_string()) values_[key] = v.get<std::string>();
      else ok = false;
    }
  }
  if (ok) return;
  values_.clear();
  if (writeRefused_) {
    // Another copy owns the folder: its file is its business.
    Debug::LogWarning("the preference file " + file_.string() + " could not be read; starting with no preferences");
    return;
  }
  std::filesystem::path aside = file_;
  aside += ".bad";
  std::error_code ec;
  std::filesystem::rename(file_, aside, ec);
  if (ec) {
    // Kept where it is, and so never replaced.
    Debug::LogWarning("the preference file " + file_.string() + " could not be read nor kept aside (" +
                      ec.message() + "); starting with no preferences, the file is left as it is");
    writeRefused_ = true;
    return;
  }
  Debug::LogWarning("the preference file " + file_.string() + " could not be read; kept as " + aside.string() +
                    ", starting with no preferences");
}

void PrefsStore::Run(SystemPhase) {
  // After a failure at second 100 the map stays dirty but is left alone until second 105, so a
  // failing disk is not tried every frame.
  if (dirty_ && SteadySeconds() >= retryAt_) Save();
}

bool PrefsStore::Save() {
  // Cleared before the early return, so a store that may not write does not come back here each
  // frame; a failed write sets it again below.
  dirty_ = false;
  if (file_.empty() || writeRefused_) return true;
  nlohmann::json j = nlohmann::json::object();
  // Each value is written as the type it holds, 2.0f as 2.0 and not 2, which is how Load gets the
  // same kind back.
  for (auto& [key, v] : values_) std::visit([&j, &key = key](auto& x) { j[key] = x; }, v);
  // The write logs its own failure, with the file and the reason, at a bounded pace.
  failing_ = !Files::WriteAtomic(file_, j.dump(2) + "\n").ok();
  if (!failing_) return true;
  dirty_ = true;
  retryAt_ = SteadySeconds() + RetrySeconds;
  return false;
}

void PrefsStore::Changed() {
  dirty_ = true;
  retryAt_ = 0;  // a change is worth an attempt at once, failing or not
}

void PrefsStore::Set(std::string_view key, Value v) {
  auto it = values_.find(key);
  // Variants are equal only when kind and value both match: setting int 1 again causes no write,
  // but float 1 over int 1 does.
  if (it != values_.end() && it->second == v) return;
  values_.insert_or_assign(std::string(key), std::move(v));
  Changed();
}

int PrefsStore::GetInt(std::string_view key, int fallback) const {
  auto it = values_.find(key);
  return it != values_.end() && std::holds_alternative<int>(it->second) ? std::get<int>(it->second) : fallback;
}
void PrefsStore::SetInt(std::string_view key, int value) { Set(key, value); }

float PrefsStore::GetFloat(std::string_view key, float fallback) const {
  auto it = values_.find(key);
  return it != values_.end() && std::holds_alternative<float>(it->second) ? std::get<float>(it->second) : fallback;
}
void PrefsStore::SetFloat(std::string_view key, float value) { Set(key, value); }

std::string PrefsStore::GetString(std::string_view key, std::string_view fallback) const {
  auto it = values_.find(key);
  return it != values_.end() && std::holds_alternative<std::string>(it->second) ? std::get<std::string>(it->second)
                                                                                 : std::string(fallback);
}
void PrefsStore::SetString(std::string_view key, std::string value) { Set(key, std::move(value)); }

bool PrefsStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void PrefsStore::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  Changed();
}

void PrefsStore::DeleteAll() {
  if (values_.empty()) return;
  values_.clear();
  Changed();
}

}  // namespace Engine
