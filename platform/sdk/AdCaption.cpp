#include "platform/sdk/AdCaption.h"

#include <cmath>

namespace Sdk {

AdCaption AdCaption::Of(const AdScreen& screen, double now) {
  const double left = screen.openedAt + screen.length - now;
  const auto seconds = std::to_string(static_cast<long long>(std::ceil(std::max(0.0, left))));
  switch (screen.kind) {
    case AdScreen::Kind::None:
      return {};
    case AdScreen::Kind::Interstitial:
      if (left > 0) return {"Interstitial ad", "Close in " + seconds, ""};
      return {"Interstitial ad", "", "Close"};
    case AdScreen::Kind::RewardedVideo:
      // A rewarded video may always be closed; before its end that forfeits the reward.
      if (screen.rewardEarned) return {"Rewarded video", "Reward earned", "Close"};
      return {"Rewarded video", "Reward in " + seconds + " s", "Close (no reward)"};
  }
  return {};
}

}  // namespace Sdk
