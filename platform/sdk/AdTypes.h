#pragma once
// Small value types of the ad-mediation SDK's interface.

#include <string>

namespace Sdk {

/// Why a load or a show failed.
struct AdError {
  enum Code {
    NotInitialized = 1,  ///< the SDK was not initialised with an application key
    NoFill = 2,          ///< no ad was available for this request
    LoadFailed = 3,      ///< the load failed (a simulated network or server failure)
    ShowFailed = 4,      ///< the ad could not be displayed
    NotReady = 5,        ///< a show was asked for with no ad loaded
    AdOnScreen = 6,      ///< another full-screen ad is still on screen
  };
  int code = 0;
  std::string description;
};

/// The placement a rewarded video was shown for, with its reward.
struct AdPlacementInfo {
  std::string placementName;
  std::string rewardName;
  int rewardAmount = 0;
};

/// Size of a banner; Smart adapts to the screen width.
enum class BannerSize { Smart, Banner, Large, Rectangle };
/// Edge of the screen a banner sits on.
enum class BannerPosition { Top, Bottom };

/// The full-screen ad on screen now, as the window view draws it.
struct AdScreen {
  enum class Kind { None, Interstitial, RewardedVideo };
  Kind kind = Kind::None;
  std::string placement;
  /// Real time the ad opened.
  double openedAt = 0;
  /// The interstitial's countdown to its close button; the rewarded video's length.
  double length = 0;
  /// A rewarded video has been watched to its end.
  bool rewardEarned = false;
};

}  // namespace Sdk
