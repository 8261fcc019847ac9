#pragma once

namespace Kestrane {

/// Outcome of the last interstitial load.
enum class InterstitialState { NotReady = 0, LoadFailed = 1, Available = 2 };

}  // namespace Kestrane
