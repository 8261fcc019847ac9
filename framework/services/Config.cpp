/*
 * Polls frame by frame for the remote configuration and copies its answers over the built-in
 * defaults held in the world's Values. The getters read those Values directly and need no Config
 * object, while Init and Initialized go through the singleton. Update leaves the Initializing
 * state by LoadValues or by GiveUpWaiting; both disable the component, mark it Initialized and end
 * in Finish.
 */
#include "framework/services/Config.h"

#include <optional>
#include <stdexcept>

#include "framework/core/EventManager.h"
#include "framework/core/Settings.h"
#include "framework/services/Ads.h"
#include "framework/services/ValueText.h"
#include "platform/engine/Log.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/World.h"
#include "platform/sdk/Services.h"

STACKWAY_REGISTER_TYPE(Kestrane::Config, "Kestrane::Config") {}

namespace Kestrane {

// The static values of one world.
struct Config::Values {
  // Empty means not looked up yet. A missing setting is stored as an empty string, so the lookup
  // is not repeated.
  std::optional<std::string> adAppKey;  // read from the settings file on first use
  float interstitialCappingTime = 45;
  float interstitialRewardedVideoCappingTime = 45;
  float firstInterstitialCappingTime = 45;
  bool bannerEnabled = true;
  bool cheatEnabled = true;
};

Config::Values& Config::Current() { return Engine::World::Require().Get<Values>(); }

// The reference points into the world's Values, so its text changes when LoadValues assigns a
// remote key.
const std::string& Config::AdAppKey() {
  auto& values = Current();
  if (!values.adAppKey) values.adAppKey = Settings::Text("AdAppKey").value_or("");
  return *values.adAppKey;
}
float Config::InterstitialCappingTime() { return Current().interstitialCappingTime; }
float Config::InterstitialRewardedVideoCappingTime() { return Current().interstitialRewardedVideoCappingTime; }
float Config::FirstInterstitialCappingTime() { return Current().firstInterstitialCappingTime; }
bool Config::BannerEnabled() { return Current().bannerEnabled; }
bool Config::CheatEnabled() { return Current().cheatEnabled; }

// Starting in Initializing lets an object polled without Init still pick up remote values; its
// wait stays unstarted and so cannot expire.
Config::Config() : _state(State::Initializing) {}

void Config::Init() {
  Config* self = Instance();
  if (!self) return;
  if (self->_state == State::None) self->_state = State::Initializing;
  // The bound counts from the boot's request, not from when the object was made.
  if (self->_state == State::Initializing && !self->_remoteValuesWait.Started()) self->_remoteValuesWait.Start();
}

bool Config::Initialized() {
  Config* self = Instance();
  return self && self->_state == State::Initialized;
}

void Config::Update() {
  switch (_state) {
    case State::None:
    case State::Initialized:
      return;
    case State::Initializing:
      // Readiness is tested before the bound, so values that are ready on the very frame the wait
      // expires are still read.
      if (Sdk::Services::Current().gameAnalytics().IsRemoteConfigsReady()) {
        LoadValues();
      } else if (_remoteValuesWait.Expired()) {
        GiveUpWaiting();
      }
      return;
  }
  throw std::out_of_range("Config: state out of range");
}

void Config::LoadValues() {
  setEnabled(false);
  // Set before Finish, so code reacting to ConfigsLoaded already finds Initialized() true.
  _state = State::Initialized;
  auto& sdk = Sdk::Services::Current().gameAnalytics();
  auto& values = Current();
  auto readText = [&](std::string_view key, const std::string& current) {
    return sdk.GetRemoteConfigsValueAsString(key, current);
  };
  // The value in force goes along as text, 45 as "45". An answer of "30.5" replaces it; one that
  // does not parse, such as "abc", leaves 45.
  auto readNumber = [&](std::string_view key, float& value) {
    if (auto parsed = ValueText::ParseNumber(readText(key, ValueText::FormatNumber(value)))) value = *parsed;
  };
  auto readBoolean = [&](std::string_view key, bool& value) {
    if (auto parsed = ValueText::ParseBoolean(readText(key, ValueText::FormatBoolean(value)))) value = *parsed;
  };
  // An empty key would leave the ad SDK unable to start: the built-in one stays.
  if (std::string key = readText(AdAppKeyRemoteKey, AdAppKey()); !key.empty()) values.adAppKey = std::move(key);
  readNumber("interstitial_capping_time", values.interstitialCappingTime);
  readNumber("interstitial_reward_capping_time", values.interstitialRewardedVideoCappingTime);
  readNumber("first_interstitial_capping_time", values.firstInterstitialCappingTime);
  readBoolean("banner_enabled", values.bannerEnabled);
  readBoolean("cheat_enabled", values.cheatEnabled);
  Engine::Debug::Log("Boot: remote configuration read");
  Finish();
}

void Config::GiveUpWaiting() {
  Engine::Debug::LogWarning("Boot: no remote configuration after " + _remoteValuesWait.Text() +
                            "; going on with the built-in values");
  setEnabled(false);
  _state = State::Initialized;
  Finish();
}

// Both ways out of the wait end here, so the advertising service starts with remote and built-in
// values alike.
void Config::Finish() {
  EventManager::Annouce(EventType::ConfigsLoaded);
  Ads::Init();
}

}  // namespace Kestrane
