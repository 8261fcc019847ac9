#pragma once

namespace Kestrane {

/// The result a rewarded-video request reports to its callback.
enum class RewardedVideoState {
  Closed = 0,    ///< closed without reward, or refused because another video is in progress
  NotReady = 1,  ///< no video could be offered
  Failed = 2,    ///< the SDK failed to show it
  Watched = 3,   ///< reward earned
};

}  // namespace Kestrane
