#pragma once
// The values operators can change without a release: the ad capping times,
// the banner and cheat switches and the ad-mediation application key. Each has
// a built-in default in force from start-up. Once the boot calls Init, the
// service waits frame by frame for the game-analytics SDK's remote
// configuration, reads every value once, announces ConfigsLoaded and starts the
// advertising service. Values are read once per run.
//
// The wait is bounded: if the remote configuration has not arrived
// RemoteValuesTimeout real seconds after Init, the service goes on with the
// defaults (one warning line), so the boot still completes. A late arrival is
// then ignored: values are read at most once. A service made without Init (one
// placed in a scene) polls too, but without a bound: only the boot's request
// starts the count.
//
// An empty remote answer keeps the value in force, for the text as for the
// numbers and switches.
//
// The values are static and can be read before the service's object exists;
// they belong to the current world, so every run (and test) starts from the defaults.

#include <string>
#include <string_view>

#include "framework/core/Singleton.h"
#include "framework/services/WaitBound.h"

namespace Kestrane {

class Config : public Singleton<Config> {
 public:
  enum class State { None = 0, Initializing = 1, Initialized = 2 };

  /// Remote key of AdAppKey.
  static constexpr std::string_view AdAppKeyRemoteKey = "ad_app_key";
  /// Real seconds the service waits for the remote configuration before going on with the defaults.
  static constexpr float RemoteValuesTimeout = 5.0f;

  /// Makes sure the service exists and, if it is idle, starts waiting for remote values.
  static void Init();
  /// True once the values have been read (or the wait for them has given up).
  /// Reading it creates the service if none exists.
  static bool Initialized();

  /// Application key given to the ad-mediation SDK (default from the settings file).
  static const std::string& AdAppKey();
  /// Least seconds between two interstitials after the first one (default 45).
  static float InterstitialCappingTime();
  /// Least seconds from a rewarded video watched to its reward (or from start) to an interstitial (default 45).
  static float InterstitialRewardedVideoCappingTime();
  /// Least seconds from the ad service's initialisation to the first interstitial (default 45).
  static float FirstInterstitialCappingTime();
  /// Banner advertising allowed (default true).
  static bool BannerEnabled();
  /// The debug cheat menu may be opened (default true).
  static bool CheatEnabled();

  Config();
  /// The readiness poll.
  void Update() override;

 private:
  struct Values;
  static Values& Current();
  void LoadValues();
  void GiveUpWaiting();
  void Finish();

  State _state;
  WaitBound _remoteValuesWait{RemoteValuesTimeout};
};

}  // namespace Kestrane
