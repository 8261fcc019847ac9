#pragma once
// The framework's facade over the ad-mediation SDK. Initialised by the remote
// configuration once the values are read, it keeps one interstitial loaded
// (three load attempts per request), decides whether an interstitial may be
// shown now (capping by real time since start-up, since the last interstitial
// and since the last rewarded video; never for VIP players), runs the
// rewarded-video flow with its result callback, loading shield and toasts,
// drives the bottom banner, forwards application pause to the SDK, and reports
// every ad event through Analytics.
//
// All times are real seconds since application start. Everything runs on the
// main thread; SDK callbacks arrive from the SDK's per-frame work.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/Singleton.h"
#include "framework/services/InterstitialState.h"
#include "framework/services/RewardedVideoState.h"
#include "platform/engine/Routine.h"
#include "platform/sdk/AdTypes.h"
#include "platform/engine/Signal.h"

namespace Kestrane {

class Ads : public Singleton<Ads> {
 public:
  enum class State { NotInitialized = 0, Initializing = 1, Initialized = 2 };

  /// The ad-mediation SDK's name as the game-analytics service knows it.
  static constexpr std::string_view SdkName = "local_mediation";
  /// Game seconds between initialisation and the first interstitial load.
  static constexpr float InterstitialLoadDelayTime = 3.0f;
  /// Load attempts of one interstitial request (the first load and at most 2 retries).
  static constexpr int MAXInterstitialAttempts = 3;
  /// Opacity of the loading shield while a rewarded video starts.
  static constexpr float LoadingShieldOpacity = 0.7f;

  static constexpr std::string_view NoVideoToast = "No video available at the moment. Try again later";
  static constexpr std::string_view NoInternetToast = "No internet connection. Try again";
  static constexpr std::string_view VideoFailedToast = "Video failed to show. Please retry";

  /// Initialises the service and the SDK, once.
  static void Init();
  /// Tries to show an interstitial for the placement `place`; `onFinished` (may be
  /// empty) runs when the request has been dealt with. True when one was handed over.
  static bool ShowInterstitial(std::string_view place, std::function<void()> onFinished);
  /// Tries to show a rewarded video; `callback` (required) receives the result.
  static void ShowRewardedVideo(std::string_view place, std::function<void(RewardedVideoState)> callback);
  /// The service is initialised and the SDK has a rewarded video available.
  static bool RewardedVideoReady();
  /// Asks the SDK to hide the banner; a failure is ignored.
  static void HideBanner();

  /// When false, a ready interstitial is not displayed (always true in this system).
  bool InterstitialAllowed() const { return _interstitialAllowed; }
  /// Gate for showing the banner; no operation of this system sets it.
  bool BannerAllowed() const { return _bannerAllowed; }
  /// The service's state.
  State state() const { return _state; }
  /// Outcome of the last interstitial load.
  InterstitialState interstitialState() const { return _interstitialState; }
  /// An interstitial load is in progress.
  bool requestingInterstitial() const { return _requestingInterstitial; }

  void OnApplicationPause(bool paused) override;

 private:
  friend struct AdsProbe;  // tests reach the banner gate through it
  void Initialize();
  void SubscribeToSdk();
  void StartSdk();
  Engine::Routine LoadFirstInterstitial();

  bool CanShowInterstitial() const;
  bool RequestInterstitial(std::string_view place, std::function<void()> onFinished);
  void HandOver(std::function<void()> onFinished);
  void LoadInterstitial(bool showPending);
  void RetryInterstitial();

  void RequestRewardedVideo(std::string_view place, std::function<void(RewardedVideoState)> callback);
  void FinishRewardedVideo();
  static void ShowUnavailableToast();
  static void ShowToast(std::string_view message);

  bool BannerPermission() const;
  void ShowBanner();
  void LoadBanner();

  int _nInterstitialAttempts = 0;
  bool _interstitialShown = false;
  bool _showingInterstitial = false;
  bool _requestingInterstitial = false;
  float _lastInterstitialShowTime = 0;
  float _lastRewardedVideoShowTime = 0;
  InterstitialState _interstitialState = InterstitialState::NotReady;
  bool _interstitialAllowed = true;
  bool _bannerAllowed = false;
  State _state = State::NotInitialized;
  std::function<void(RewardedVideoState)> _rewardedVideoCallback;
  RewardedVideoState _rewardedVideoState = RewardedVideoState::Closed;
  std::string _interstitialPlace;
  std::string _rewardedVideoPlace;
  std::function<void()> _onIntersitialRequestProcessed;
  bool _isBannerReady = false;
  std::vector<Engine::Connection> _subscriptions;  ///< end with this service
};

}  // namespace Kestrane
