/*
 * Static front for the preference store: each call fetches the PrefsStore of the current world and
 * forwards to it, so no state is kept here, and kind checks, change tracking and writing happen in
 * the store.
 */
#include "platform/engine/PlayerPrefs.h"

#include "platform/engine/PrefsStore.h"
#include "platform/engine/World.h"

namespace Engine {

namespace {
// Fetched anew for each call rather than cached, so a change of world cannot leave a reference to
// the old store.
PrefsStore& Store() { return World::Require().Get<PrefsStore>(); }
}  // namespace

int PlayerPrefs::GetInt(std::string_view key, int fallback) { return Store().GetInt(key, fallback); }
void PlayerPrefs::SetInt(std::string_view key, int value) { Store().SetInt(key, value); }
float PlayerPrefs::GetFloat(std::string_view key, float fallback) { return Store().GetFloat(key, fallback); }
void PlayerPrefs::SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
std::string PlayerPrefs::GetString(std::string_view key, std::string_view fallback) {
  return Store().GetString(key, fallback);
}
void PlayerPrefs::SetString(std::string_view key, std::string value) { Store().SetString(key, std::move(value)); }
bool PlayerPrefs::HasKey(std::string_view key) { return Store().HasKey(key); }
void PlayerPrefs::DeleteKey(std::string_view key) { Store().DeleteKey(key); }
void PlayerPrefs::DeleteAll() { Store().DeleteAll(); }
void PlayerPrefs::Save() { Store().Save(); }

}  // namespace Engine
