#pragma once

#include <string>

#include "platform/sdk/AdTypes.h"

namespace Sdk {

/// What the window view writes over a full-screen ad at real time `now`.
struct AdCaption {
  /// The headline ("Interstitial ad", "Rewarded video").
  std::string title;
  /// The countdown line: "Close in 3" / "" for an interstitial,
  /// "Reward in 12 s" / "Reward earned" for a rewarded video.
  std::string countdown;
  /// The close button's label; empty while the button is hidden.
  std::string closeLabel;

  /// The caption of `screen` (empty for no ad); whole seconds are rounded up.
  static AdCaption Of(const AdScreen& screen, double now);
};

}  // namespace Sdk
