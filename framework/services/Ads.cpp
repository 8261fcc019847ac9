/*
 * Runs interstitials, rewarded videos and the bottom banner on top of the ad-mediation SDK. The
 * static operations forward to the single Ads object, which must be initialised before an ad can
 * be requested. A request stores its placement and callback in fields and returns; the SDK's
 * events, wired up in SubscribeToSdk, later read those fields to report to Analytics, answer the
 * caller and load the next ad. The flags and times they set decide in turn whether the next
 * request is accepted.
 */
#include "framework/services/Ads.h"

#include "framework/data/Profile.h"
#include "framework/services/Analytics.h"
#include "framework/services/Config.h"
#include "framework/services/SceneRequests.h"
#include "framework/services/ValueText.h"
#include "platform/android/AndroidPlayer.h"
#include "platform/android/JavaClass.h"
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/sdk/Services.h"

STACKWAY_REGISTER_TYPE(Kestrane::Ads, "Kestrane::Ads") {}

namespace Kestrane {
namespace {

Sdk::AdMediationSdk& Mediation() { return Sdk::Services::Current().adMediation(); }
float Now() { return Engine::Time::realtimeSinceStartup(); }

}  // namespace

// ---- static operations ----

void Ads::Init() {
  if (Ads* self = Instance()) self->Initialize();
}

// Without an Ads object the caller's action still runs, so a game flow that waits for it goes on.
bool Ads::ShowInterstitial(std::string_view place, std::function<void()> onFinished) {
  if (Ads* self = Instance()) return self->RequestInterstitial(place, std::move(onFinished));
  if (onFinished) onFinished();
  return false;
}

void Ads::ShowRewardedVideo(std::string_view place, std::function<void(RewardedVideoState)> callback) {
  if (!callback) {
    Engine::Debug::LogError("Ads: a rewarded video was requested without a result callback");
    return;
  }
  if (Ads* self = Instance()) {
    self->RequestRewardedVideo(place, std::move(callback));
  } else {
    callback(RewardedVideoState::NotReady);
  }
}

// The state is tested before the SDK is asked, so the SDK is not queried until the service is
// initialised.
bool Ads::RewardedVideoReady() {
  Ads* self = Instance();
  return self && self->_state == State::Initialized && Mediation().IsRewardedVideoAvailable();
}

void Ads::HideBanner() { (void)Mediation().HideBanner(); }

void Ads::OnApplicationPause(bool paused) { Mediation().OnApplicationPause(paused); }

// ---- initialisation ----

void Ads::Initialize() {
  // The state leaves NotInitialized before anything else happens, so a second Init returns here
  // and cannot subscribe the handlers twice.
  if (_state != State::NotInitialized) return;
  _state = State::Initializing;
  // Counts as a show for the capping, so the first interstitial waits its full capping time from
  // here. With a first capping of 60 s and initialisation at second 5, none is shown before second
  // 65.
  _lastInterstitialShowTime = Now();
  // The handlers are in place before the SDK starts, so events raised during its start are not
  // missed.
  SubscribeToSdk();
  StartSdk();
}

void Ads::SubscribeToSdk() {
  auto& sdk = Mediation();
  // Every handler reaches this service through a handle: a callback after its
  // destruction does nothing (the subscriptions end with it anyway).
  Engine::Ref<Ads> self = this;
  // Ends the request with the result Failed. Clearing the callback matters as much as calling it:
  // RequestRewardedVideo takes a stored callback as a sign that a video is still running.
  _subscriptions.push_back(sdk.rewardedVideoShowFailed.Subscribe([self](const Sdk::AdError&) {
    if (!self) return;
    Analytics::LogRewardedVideoFailedEvent(self->_rewardedVideoPlace);
    ShowUnavailableToast();
    SceneRequests::HideLoadingShield();
    if (self->_rewardedVideoCallback) {
      self->_rewardedVideoCallback(RewardedVideoState::Failed);
      self->_rewardedVideoCallback = nullptr;
    }
    ShowToast(VideoFailedToast);
  }));
  _subscriptions.push_back(sdk.rewardedVideoOpened.Subscribe([self] {
    if (!self) return;
    Analytics::LogRewardedVideoShownEvent(self->_rewardedVideoPlace);
    SceneRequests::HideLoadingShield();
  }));
  _subscriptions.push_back(sdk.rewardedVideoClosed.Subscribe([self] {
    if (self) self->FinishRewardedVideo();
  }));
  _subscriptions.push_back(sdk.rewardedVideoStarted.Subscribe([] {}));
  // Only notes the result. The caller is answered by the closed event, through
  // FinishRewardedVideo.
  _subscriptions.push_back(sdk.rewardedVideoEnded.Subscribe([self] {
    if (self) self->_rewardedVideoState = RewardedVideoState::Watched;
  }));
  _subscriptions.push_back(sdk.rewardedVideoRewarded.Subscribe([self](const Sdk::AdPlacementInfo&) {
    if (self) self->_rewardedVideoState = RewardedVideoState::Watched;
  }));
  _subscriptions.push_back(sdk.rewardedVideoClicked.Subscribe([](const Sdk::AdPlacementInfo&) {}));
  _subscriptions.push_back(sdk.rewardedVideoAvailabilityChanged.Subscribe([](bool) {}));

  _subscriptions.push_back(sdk.interstitialReady.Subscribe([self] {
    if (!self) return;
    self->_requestingInterstitial = false;
    self->_interstitialState = InterstitialState::Available;
    if (self->_showingInterstitial) self->HandOver(self->_onIntersitialRequestProcessed);
  }));
  // _requestingInterstitial stays true during the retries, so CanShowInterstitial refuses requests
  // until a load succeeds or the attempts run out.
  _subscriptions.push_back(sdk.interstitialLoadFailed.Subscribe([self](const Sdk::AdError&) {
    if (!self) return;
    self->_interstitialState = InterstitialState::LoadFailed;
    self->RetryInterstitial();
  }));
  _subscriptions.push_back(sdk.interstitialOpened.Subscribe([] {}));
  // Closing one interstitial starts loading the next, so one can be ready by the time the capping
  // has passed.
  _subscriptions.push_back(sdk.interstitialClosed.Subscribe([self] {
    if (self) self->LoadInterstitial(false);
  }));
  _subscriptions.push_back(sdk.interstitialShowSucceeded.Subscribe([self] {
    if (!self) return;
    Analytics::LogInterstitialShownEvent(self->_interstitialPlace);
    self->_lastInterstitialShowTime = Now();
    // From now on CanShowInterstitial uses the regular capping time instead of the one for the
    // first interstitial.
    self->_interstitialShown = true;
    // The caller's action runs when the interstitial is displayed, not when it closes.
    if (self->_onIntersitialRequestProcessed) self->_onIntersitialRequestProcessed();
  }));
  _subscriptions.push_back(sdk.interstitialShowFailed.Subscribe([self](const Sdk::AdError&) {
    if (!self) return;
    Analytics::LogInterstitialFailedEvent(self->_interstitialPlace);
    self->RetryInterstitial();
    if (self->_onIntersitialRequestProcessed) self->_onIntersitialRequestProcessed();
  }));
  _subscriptions.push_back(sdk.interstitialClicked.Subscribe([] {}));

  // A loaded banner is not necessarily displayed: ShowBanner checks the gate and the permission
  // again.
  _subscriptions.push_back(sdk.bannerLoaded.Subscribe([self] {
    if (!self) return;
    self->_isBannerReady = true;
    self->ShowBanner();
  }));
  _subscriptions.push_back(sdk.bannerLoadFailed.Subscribe([self](const Sdk::AdError&) {
    if (!self) return;
    Analytics::LogBannerFailedEvent();
    self->_isBannerReady = false;
  }));
  _subscriptions.push_back(sdk.bannerClicked.Subscribe([] { Analytics::LogBannerClickedEvent(); }));
}

void Ads::StartSdk() {
  setEnabled(false);
  auto& services = Sdk::Services::Current();
  // The same identifier goes to the mediation SDK, before its Init, and to Analytics, which holds
  // it if its own SDK is not ready yet.
  const std::string advertisingId = services.adMediation().GetAdvertiserId();
  services.adMediation().SetUserId(advertisingId);
  Analytics::SetUserId(advertisingId);
  services.adMediation().Init(Config::AdAppKey());
  StartCoroutine(LoadFirstInterstitial());
  // Set whether or not the SDK accepted the start; the check below only chooses the log line.
  _state = State::Initialized;
  if (services.adMediation().initialized()) {
    Engine::Debug::Log("Boot: advertising initialised");
  } else {
    Engine::Debug::LogError("Boot: advertising not initialised: the ad-mediation SDK refused to start; no ad will load");
  }
}

Engine::Routine Ads::LoadFirstInterstitial() {
  co_await Engine::Wait(InterstitialLoadDelayTime);
  LoadInterstitial(false);
}

// ---- interstitials ----

bool Ads::CanShowInterstitial() const {
  if (Profile::Vip()) return false;
  if (_state != State::Initialized) return false;
  if (_showingInterstitial || _requestingInterstitial) return false;
  const float now = Now();
  // The rewarded time starts at 0, so this capping also counts from application start: with 30 s,
  // no interstitial is shown in the first 30 seconds even if no video was watched.
  if (now - _lastRewardedVideoShowTime < Config::InterstitialRewardedVideoCappingTime()) return false;
  const float capping = _interstitialShown ? Config::InterstitialCappingTime() : Config::FirstInterstitialCappingTime();
  return now - _lastInterstitialShowTime >= capping;
}

bool Ads::RequestInterstitial(std::string_view place, std::function<void()> onFinished) {
  // A refusal still runs the caller's action, at once, and is not reported to Analytics as a
  // failure.
  if (!CanShowInterstitial()) {
    if (onFinished) onFinished();
    return false;
  }
  // Kept for the shown and failed reports, which are made later from SDK events.
  _interstitialPlace = std::string(place);
  if (Mediation().IsInterstitialReady()) {
    _showingInterstitial = false;
    HandOver(std::move(onFinished));
    return true;
  }
  Analytics::LogInterstitialFailedEvent(place);
  // CanShowInterstitial has ruled out a load in progress, so this one does not overlap another.
  // The caller does not wait for it; the loaded ad serves a later request.
  LoadInterstitial(false);
  if (onFinished) onFinished();
  return false;
}

void Ads::HandOver(std::function<void()> onFinished) {
  if (!_interstitialAllowed) {
    if (onFinished) onFinished();
    return;
  }
  // Stored before the SDK is called, so an event raised during the call finds it. It is copied,
  // not moved, because the refusal branch below still needs onFinished.
  _onIntersitialRequestProcessed = onFinished;
  _showingInterstitial = false;
  // The SDK receives a placement built from the capping time; the caller's own place goes only to
  // Analytics.
  Sdk::Result shown = Mediation().ShowInterstitial("FS" + ValueText::FormatNumber(Config::InterstitialCappingTime()));
  if (!shown && onFinished) onFinished();
}

// Begins a new request with a fresh attempt count. The calls here pass false, so a finished load
// is kept until someone asks for it.
void Ads::LoadInterstitial(bool showPending) {
  _showingInterstitial = showPending;
  _interstitialState = InterstitialState::NotReady;
  _nInterstitialAttempts = 0;
  _requestingInterstitial = true;
  Mediation().LoadInterstitial();
}

void Ads::RetryInterstitial() {
  ++_nInterstitialAttempts;
  // With a maximum of 3, the first and second failures load again and the third gives up: three
  // loads in all. Giving up clears both flags, so a later request can start a new load.
  if (_nInterstitialAttempts <= MAXInterstitialAttempts - 1) {
    Mediation().LoadInterstitial();
  } else {
    _showingInterstitial = false;
    _requestingInterstitial = false;
  }
}

// ---- rewarded videos ----

void Ads::RequestRewardedVideo(std::string_view place, std::function<void(RewardedVideoState)> callback) {
  _rewardedVideoPlace = std::string(place);
  // One video at a time: a second request is answered Closed at once and the waiting callback is
  // kept.
  if (_rewardedVideoCallback) {
    callback(RewardedVideoState::Closed);
    return;
  }
  if (!RewardedVideoReady()) {
    Analytics::LogRewardedVideoFailedEvent(place);
    callback(RewardedVideoState::NotReady);
    ShowUnavailableToast();
    return;
  }
  Analytics::LogRewardVideoClickedEvent(place);
  // Closed is the result unless an ended or rewarded event changes it to Watched before the video
  // closes.
  _rewardedVideoState = RewardedVideoState::Closed;
  _rewardedVideoCallback = std::move(callback);
  // The shield stays up until the video opens, fails to show or closes; each of those handlers
  // hides it.
  SceneRequests::ShowLoadingShield(true, LoadingShieldOpacity, nullptr);
  if (Mediation().IsRewardedVideoAvailable()) Mediation().ShowRewardedVideo(place);
}

void Ads::FinishRewardedVideo() {
  // Only a video watched to the end restarts the rewarded-video capping of interstitials; one
  // closed early does not.
  if (_rewardedVideoState == RewardedVideoState::Watched) {
    _lastRewardedVideoShowTime = Now();
    Analytics::LogRewardVideoWatchedEvent(_rewardedVideoPlace);
  }
  SceneRequests::HideLoadingShield();
  // The callback is cleared after it returns, so a request made from inside it is answered Closed.
  if (_rewardedVideoCallback) _rewardedVideoCallback(_rewardedVideoState);
  _rewardedVideoCallback = nullptr;
}

void Ads::ShowUnavailableToast() {
  const bool reachable = Engine::Application::internetReachability() != Engine::NetworkReachability::NotReachable;
  ShowToast(reachable ? NoVideoToast : NoInternetToast);
}

void Ads::ShowToast(std::string_view message) {
  // A Java failure ends as a log line, so a toast that cannot be shown does not interrupt the ad
  // flow that asked for it.
  try {
    Android::JavaClass player{std::string(Android::PlayerClassName)};
    auto activity = player.GetStatic<Android::JavaObject>("currentActivity");
    Android::JavaClass toast("android.widget.Toast");
    const int duration = toast.GetStatic<int>("LENGTH_SHORT");
    toast.CallStatic<Android::JavaObject>("makeText", activity, message, duration).Call("show");
  } catch (const Android::JavaException& e) {
    Engine::Debug::LogError(std::string("Ads: the toast could not be shown: ") + e.what());
  }
}

// ---- banner ----

bool Ads::BannerPermission() const {
  return !Profile::Vip() && Config::BannerEnabled() && _state == State::Initialized;
}

// May take two passes: without a loaded banner it only starts a load, and the bannerLoaded event
// calls it again to display the result.
void Ads::ShowBanner() {
  if (!_bannerAllowed || !BannerPermission()) return;
  if (!_isBannerReady) {
    LoadBanner();
    return;
  }
  (void)Mediation().DisplayBanner();
  Analytics::LogBannerShownedEvent();
}

void Ads::LoadBanner() {
  if (Config::BannerEnabled() && !_isBannerReady) Mediation().LoadBanner(Sdk::BannerSize::Smart, Sdk::BannerPosition::Bottom);
}

}  // namespace Kestrane
