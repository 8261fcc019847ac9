#pragma once
// Stand-in of the ad-mediation SDK. Interstitials, rewarded videos and
// banners load with the latency, fill rate and failures of its settings
// (AdMediationSettings) and report through the callback lists below, always
// from a later frame than the call that caused them. Every call and callback
// is recorded in the "ads" event log; the application key never is.
//
// A full-screen ad stays on screen until the viewer closes it: the window
// view (AdView) offers the close button once the interstitial's countdown has
// run out, and at any time for a rewarded video (closing it before its end
// forfeits the reward). Without a window the simulated viewer closes it after
// the settings' viewerClosesAfter.

#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "platform/sdk/AdLoader.h"
#include "platform/sdk/AdMediationSettings.h"
#include "platform/sdk/AdTypes.h"
#include "platform/sdk/AdvertisingId.h"
#include "platform/sdk/EventLog.h"
#include "platform/sdk/Result.h"
#include "platform/sdk/Scheduler.h"
#include "platform/engine/Signal.h"

namespace Sdk {

class AdMediationSdk {
public:
  /// Real seconds before a failed rewarded-video load is tried again.
  static constexpr double kRewardedRetryDelay = 5.0;

  AdMediationSdk(Host& host, Scheduler& scheduler, AdvertisingId& advertisingId);

  /// Takes new settings (failure counts start afresh, the generator is reseeded).
  void SetSettings(const AdMediationSettings& settings);
  const AdMediationSettings& settings() const { return _settings; }
  /// With true (the default) the simulated viewer closes full-screen ads; the
  /// window view switches it off while it offers the close button to a person.
  void SetSimulatedViewer(bool on) { _simulatedViewer = on; }

  /// Starts the SDK with the application key and begins loading a rewarded
  /// video. An empty key is refused with an error line; a second call is ignored.
  void Init(std::string_view appKey);
  bool initialized() const { return _initialized; }
  /// Sets the identifier ads are attributed to.
  void SetUserId(std::string_view userId);
  const std::string& userId() const { return _userId; }
  /// The device's advertising identifier (empty when ad tracking is limited).
  std::string GetAdvertiserId();
  /// The application went to the background (true) or came back (false).
  void OnApplicationPause(bool paused);

  /// Starts loading an interstitial; the outcome comes as interstitialReady or interstitialLoadFailed.
  void LoadInterstitial();
  bool IsInterstitialReady() const { return _interstitial.ready(); }
  /// Shows the loaded interstitial under `placement`. Fails at once when the SDK
  /// is not initialised or another ad is on screen; with no ad loaded it reports
  /// interstitialShowFailed.
  Result ShowInterstitial(std::string_view placement);

  bool IsRewardedVideoAvailable() const { return _initialized && _rewarded.ready(); }
  /// Shows the loaded rewarded video; without one it reports rewardedVideoShowFailed.
  void ShowRewardedVideo(std::string_view placement);

  /// Starts loading a banner for the given edge of the screen.
  void LoadBanner(BannerSize size, BannerPosition position);
  /// Shows the loaded banner; fails when none is loaded.
  Result DisplayBanner();
  /// Hides the banner; fails when the SDK is not initialised.
  Result HideBanner();
  bool bannerVisible() const { return _bannerVisible; }
  BannerPosition bannerPosition() const { return _bannerPosition; }

  /// The full-screen ad on screen now.
  const AdScreen& screen() const { return _screen; }
  /// The viewer may close the ad on screen now.
  bool CloseAvailable() const;
  /// The viewer presses close; ignored while closing is not available.
  void PressClose();
  /// The viewer taps the full-screen ad.
  void PressAd();
  /// The viewer taps the banner.
  void PressBanner();

  // Callbacks, in the order a client subscribes to them.
  Engine::Signal<const AdError&> rewardedVideoShowFailed;
  Engine::Signal<> rewardedVideoOpened;
  Engine::Signal<> rewardedVideoClosed;
  Engine::Signal<> rewardedVideoStarted;
  Engine::Signal<> rewardedVideoEnded;
  Engine::Signal<const AdPlacementInfo&> rewardedVideoRewarded;
  Engine::Signal<const AdPlacementInfo&> rewardedVideoClicked;
  Engine::Signal<bool> rewardedVideoAvailabilityChanged;
  Engine::Signal<> interstitialReady;
  Engine::Signal<const AdError&> interstitialLoadFailed;
  Engine::Signal<> interstitialOpened;
  Engine::Signal<> interstitialClosed;
  Engine::Signal<> interstitialShowSucceeded;
  Engine::Signal<const AdError&> interstitialShowFailed;
  Engine::Signal<> interstitialClicked;
  Engine::Signal<> bannerLoaded;
  Engine::Signal<const AdError&> bannerLoadFailed;
  Engine::Signal<> bannerClicked;

private:
  void LoadRewardedVideo();
  void OpenScreen(AdScreen::Kind kind, std::string_view placement, double length);
  void CloseScreen();
  AdPlacementInfo PlacementInfo() const;
  /// Runs a callback at the next frame, recording it first.
  template <class F>
  void Later(std::string_view name, F&& f);
  void Record(std::string_view call, nlohmann::ordered_json fields = nlohmann::ordered_json::object());

  Host& _host;
  Scheduler& _scheduler;
  AdvertisingId& _advertisingId;
  EventLog _log;
  AdMediationSettings _settings;
  std::mt19937 _random;
  AdLoader _interstitial;
  AdLoader _rewarded;
  AdLoader _banner;
  bool _initialized = false;
  bool _simulatedViewer = true;
  std::string _userId;
  AdScreen _screen;
  std::vector<Scheduler::TaskId> _screenTasks;  ///< the open ad's timeline (reward, simulated viewer)
  bool _bannerVisible = false;
  BannerPosition _bannerPosition = BannerPosition::Bottom;
};

}  // namespace Sdk
