/*
 * Plays the part of an ad network inside the program: loads, shows and closes ads on scheduler
 * timers and reports to the game through signals. Three loaders, one per format, share a seeded
 * random generator. A full-screen show takes the loaded ad, fills `_screen` and puts its timers in
 * `_screenTasks`; PressClose ends it and clears both. Rewarded videos reload by themselves after
 * Init, while interstitials and banners wait for a load call. Init has to succeed first, since
 * loads and shows are refused until then.
 */
#include "platform/sdk/AdMediationSdk.h"

#include <algorithm>

namespace Sdk {
namespace {

nlohmann::ordered_json ErrorFields(const AdError& error) {
  return {{"code", error.code}, {"error", error.description}};
}

const AdError kNotInitialized{AdError::NotInitialized, "not initialised"};

}  // namespace

AdMediationSdk::AdMediationSdk(Host& host, Scheduler& scheduler, AdvertisingId& advertisingId)
    : _host(host),
      _scheduler(scheduler),
      _advertisingId(advertisingId),
      _log(host, "ads"),
      _interstitial(scheduler, _random),
      _rewarded(scheduler, _random),
      _banner(scheduler, _random) {
  SetSettings(AdMediationSettings{});
}

// Reseeding restarts the random sequence, so the same settings and the same order of loads give
// the same fills. The generator is shared: an extra banner load shifts the draws the other formats
// get.
void AdMediationSdk::SetSettings(const AdMediationSettings& settings) {
  _settings = settings;
  _random.seed(settings.seed);
  _interstitial.Configure(settings.interstitial);
  _rewarded.Configure(settings.rewardedVideo);
  _banner.Configure(settings.banner);
}

void AdMediationSdk::Record(std::string_view call, nlohmann::ordered_json fields) {
  (void)_log.Write(call, std::move(fields));
}

// Hands the signal to the scheduler instead of emitting it inside the caller's own call, and logs
// it just before it goes out. The name is copied because the view may not outlive this call.
template <class F>
void AdMediationSdk::Later(std::string_view name, F&& f) {
  _scheduler.After(0, [this, name = std::string(name), f = std::forward<F>(f)]() mutable {
    Record("callback", {{"name", name}});
    f();
  });
}

void AdMediationSdk::Init(std::string_view appKey) {
  if (_initialized) {
    _host.Log(LogLevel::Warning, "ad mediation: already initialised; the second call is ignored");
    return;
  }
  // An empty key leaves `_initialized` false, so a later call with a real key still works.
  if (appKey.empty()) {
    _host.Log(LogLevel::Error, "ad mediation: no application key; not initialised");
    return;
  }
  _initialized = true;
  Record("init");
  LoadRewardedVideo();
}

void AdMediationSdk::SetUserId(std::string_view userId) {
  _userId = std::string(userId);
  Record("setUserId", {{"userId", _userId}});
}

std::string AdMediationSdk::GetAdvertiserId() { return _advertisingId.Get(); }

void AdMediationSdk::OnApplicationPause(bool paused) { Record("onApplicationPause", {{"paused", paused}}); }

// Interstitials

void AdMediationSdk::LoadInterstitial() {
  Record("loadInterstitial");
  if (!_initialized) {
    Later("interstitialLoadFailed", [this] { interstitialLoadFailed.Emit(kNotInitialized); });
    return;
  }
  // A false return means the callback was dropped and this request gets no signal of its own; the
  // load already running will report instead.
  const bool started = _interstitial.Load([this](const std::optional<AdError>& error) {
    if (error) {
      Record("callback", {{"name", "interstitialLoadFailed"}, {"code", error->code}, {"error", error->description}});
      interstitialLoadFailed.Emit(*error);
    } else {
      Record("callback", {{"name", "interstitialReady"}});
      interstitialReady.Emit();
    }
  });
  if (!started) Record("ignored", {{"why", "an interstitial load is running"}});
}

Result AdMediationSdk::ShowInterstitial(std::string_view placement) {
  Record("showInterstitial", {{"placement", std::string(placement)}});
  if (!_initialized) return Result::Fail("ad mediation: show before initialisation");
  // Checked before TakeForShow, which would use up the held ad even though nothing could be shown.
  if (_screen.kind != AdScreen::Kind::None) return Result::Fail("ad mediation: another ad is on screen");
  // A missing ad or a configured show failure still returns Ok; the game learns of it from
  // interstitialShowFailed. Fail is kept for calls made at the wrong time.
  if (auto error = _interstitial.TakeForShow()) {
    Later("interstitialShowFailed", [this, e = *error] { interstitialShowFailed.Emit(e); });
    return Result::Ok();
  }
  const double length = _settings.interstitial.length;
  OpenScreen(AdScreen::Kind::Interstitial, placement, length);
  Later("interstitialOpened", [this] { interstitialOpened.Emit(); });
  Later("interstitialShowSucceeded", [this] { interstitialShowSucceeded.Emit(); });
  // With a length of 5 and viewerClosesAfter of 2 the press comes after 5 seconds; with
  // viewerClosesAfter of 8 it comes after 8.
  if (_simulatedViewer) {
    // The viewer cannot close before the close button appears.
    const double closeAt = std::max(length, static_cast<double>(_settings.interstitial.viewerClosesAfter));
    _screenTasks.push_back(_scheduler.After(closeAt, [this] { PressClose(); }));
  }
  return Result::Ok();
}

// Rewarded videos

void AdMediationSdk::LoadRewardedVideo() {
  // The result of Load can be ignored: a load already running was started here too and ends in
  // this same handler.
  _rewarded.Load([this](const std::optional<AdError>& error) {
    if (error) {
      Record("rewardedVideoLoadFailed", ErrorFields(*error));
      // Each failure books the next attempt, so loading goes on until an ad is found without the
      // game asking.
      _scheduler.After(kRewardedRetryDelay, [this] { LoadRewardedVideo(); });
      return;
    }
    Record("callback", {{"name", "rewardedVideoAvailabilityChanged"}, {"available", true}});
    rewardedVideoAvailabilityChanged.Emit(true);
  });
}

void AdMediationSdk::ShowRewardedVideo(std::string_view placement) {
  Record("showRewardedVideo", {{"placement", std::string(placement)}});
  std::optional<AdError> error;
  if (!_initialized) {
    error = kNotInitialized;
  } else if (_screen.kind != AdScreen::Kind::None) {
    error = AdError{AdError::AdOnScreen, "another ad is on screen"};
  } else {
    // Read before TakeForShow empties the loader. Availability turns false only if an ad was
    // really held; otherwise the game was never told of one.
    const bool wasReady = _rewarded.ready();
    error = _rewarded.TakeForShow();
    if (wasReady) {
      Later("rewardedVideoAvailabilityChanged", [this] { rewardedVideoAvailabilityChanged.Emit(false); });
      // The failed show used up the ad and opened no screen, so no PressClose will follow to start
      // the next load. After a successful show, PressClose does it.
      if (error) LoadRewardedVideo();
    }
  }
  if (error) {
    Later("rewardedVideoShowFailed", [this, e = *error] { rewardedVideoShowFailed.Emit(e); });
    return;
  }
  const double length = _settings.rewardedVideo.length;
  OpenScreen(AdScreen::Kind::RewardedVideo, placement, length);
  Later("rewardedVideoOpened", [this] { rewardedVideoOpened.Emit(); });
  Later("rewardedVideoStarted", [this] { rewardedVideoStarted.Emit(); });
  // The reward hangs on this timer. Closing early cancels it through CloseScreen: a 15 second
  // video closed after 10 sends neither the ended nor the rewarded signal.
  _screenTasks.push_back(_scheduler.After(length, [this] {
    _screen.rewardEarned = true;
    Record("callback", {{"name", "rewardedVideoEnded"}});
    rewardedVideoEnded.Emit();
    Record("callback", {{"name", "rewardedVideoRewarded"}});
    rewardedVideoRewarded.Emit(PlacementInfo());
  }));
  if (_simulatedViewer) {
    // A negative viewerClosesAfter means watching to the end: with a length of 15, -1 closes after
    // 15 seconds, while 4 closes after 4 and forfeits the reward.
    const float closeAfter = _settings.rewardedVideo.viewerClosesAfter;
    _screenTasks.push_back(_scheduler.After(closeAfter < 0 ? length : closeAfter, [this] { PressClose(); }));
  }
}

AdPlacementInfo AdMediationSdk::PlacementInfo() const {
  return AdPlacementInfo{.placementName = _screen.placement, .rewardName = "Reward", .rewardAmount = 1};
}

// The viewer

void AdMediationSdk::OpenScreen(AdScreen::Kind kind, std::string_view placement, double length) {
  _screen = AdScreen{.kind = kind, .placement = std::string(placement), .openedAt = _host.Now(), .length = length};
}

// Cancelling the timers keeps a reward or a simulated press meant for this ad from landing on the
// next one.
void AdMediationSdk::CloseScreen() {
  for (auto task : _screenTasks) _scheduler.Cancel(task);
  _screenTasks.clear();
  _screen = AdScreen{};
}

// An interstitial opened at 100 with a length of 5 can be closed from 105 on. PressClose asks
// here, so the rule binds the simulated viewer as well.
bool AdMediationSdk::CloseAvailable() const {
  switch (_screen.kind) {
    case AdScreen::Kind::None: return false;
    case AdScreen::Kind::Interstitial: return _host.Now() >= _screen.openedAt + _screen.length;
    case AdScreen::Kind::RewardedVideo: return true;
  }
  return false;
}

void AdMediationSdk::PressClose() {
  if (!CloseAvailable()) return;
  // Copied first because CloseScreen resets `_screen`, and the kind decides which closed signal
  // follows. The log entry needs rewardEarned before the reset too.
  const auto kind = _screen.kind;
  Record("viewerClosed", {{"rewardEarned", _screen.rewardEarned}});
  CloseScreen();
  if (kind == AdScreen::Kind::Interstitial) {
    Later("interstitialClosed", [this] { interstitialClosed.Emit(); });
  } else {
    Later("rewardedVideoClosed", [this] { rewardedVideoClosed.Emit(); });
    LoadRewardedVideo();
  }
}

void AdMediationSdk::PressAd() {
  if (_screen.kind == AdScreen::Kind::Interstitial) {
    Later("interstitialClicked", [this] { interstitialClicked.Emit(); });
  } else if (_screen.kind == AdScreen::Kind::RewardedVideo) {
    // The placement is captured now, as the ad may be closed and `_screen` cleared before the
    // signal goes out.
    Later("rewardedVideoClicked", [this, info = PlacementInfo()] { rewardedVideoClicked.Emit(info); });
  }
}

// Banners

void AdMediationSdk::LoadBanner(BannerSize size, BannerPosition position) {
  // Indexed by the enum's value, so the names must stay in the order of BannerSize.
  static constexpr const char* kSizes[] = {"smart", "banner", "large", "rectangle"};
  Record("loadBanner", {{"size", kSizes[static_cast<int>(size)]},
                        {"position", position == BannerPosition::Bottom ? "bottom" : "top"}});
  if (!_initialized) {
    Later("bannerLoadFailed", [this] { bannerLoadFailed.Emit(kNotInitialized); });
    return;
  }
  // Stored before the load is tried, so the new position counts even when the request is ignored
  // because a load is running.
  _bannerPosition = position;
  const bool started = _banner.Load([this](const std::optional<AdError>& error) {
    if (error) {
      Record("callback", {{"name", "bannerLoadFailed"}, {"code", error->code}, {"error", error->description}});
      bannerLoadFailed.Emit(*error);
    } else {
      Record("callback", {{"name", "bannerLoaded"}});
      bannerLoaded.Emit();
    }
  });
  if (!started) Record("ignored", {{"why", "a banner load is running"}});
}

Result AdMediationSdk::DisplayBanner() {
  Record("displayBanner");
  // Only asks whether a banner is held and does not take it, so a hidden banner can be displayed
  // again without another load.
  if (!_banner.ready()) return Result::Fail("ad mediation: no banner loaded");
  _bannerVisible = true;
  return Result::Ok();
}

Result AdMediationSdk::HideBanner() {
  Record("hideBanner");
  if (!_initialized) return Result::Fail("ad mediation: hide before initialisation");
  _bannerVisible = false;
  return Result::Ok();
}

void AdMediationSdk::PressBanner() {
  // A press while no banner is displayed sends nothing.
  if (_bannerVisible) Later("bannerClicked", [this] { bannerClicked.Emit(); });
}

}  // namespace Sdk
