#pragma once
// How the ad-mediation stand-in behaves, read from a JSON settings file so a
// developer can try slow networks, empty inventories and failing ads:
//
//   {
//     "seed": 7,
//     "interstitial":  {"loadLatency": 1.0, "fillRate": 0.8, "loadFailures": 0, "showFailures": 0,
//                       "length": 5, "viewerClosesAfter": 5},
//     "rewardedVideo": {"loadLatency": 2.0, "length": 15, "viewerClosesAfter": 4},
//     "banner":        {"loadLatency": 0.5, "fillRate": 1.0}
//   }
//
// Every member is optional. A settings text with a fault is refused as a whole
// (the defaults stay) with one line naming the member.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace Sdk {

/// Behaviour of one ad format.
struct AdFormatSettings {
  /// Seconds from a load request to its outcome (>= 0).
  float loadLatency = 1.0f;
  /// Chance in 0..1 that a load finds an ad; a load that finds none fails with "no fill".
  float fillRate = 1.0f;
  /// The next this many load attempts fail outright, before the fill rate is drawn.
  int loadFailures = 0;
  /// The next this many show requests fail.
  int showFailures = 0;
  /// Seconds an ad runs: the interstitial's countdown to its close button, the
  /// rewarded video's length to its reward. Banners ignore it.
  float length = 5.0f;
  /// In runs without a window, the simulated viewer presses close this many
  /// seconds after the ad opened; below 0 means as soon as the ad lets them
  /// (the interstitial's close button appears, the rewarded video ends).
  float viewerClosesAfter = -1.0f;
};

/// Behaviour of the whole stand-in.
struct AdMediationSettings {
  /// Seed of the stand-in's own generator for fill draws (the game's random
  /// sequence is left alone).
  std::uint32_t seed = 1;
  AdFormatSettings interstitial{};
  AdFormatSettings rewardedVideo{.loadLatency = 2.0f, .length = 15.0f};
  AdFormatSettings banner{.loadLatency = 0.5f};

  /// Reads a settings text; on a fault `error` names `source` and the member.
  struct Parsed;
  static Parsed Parse(std::string_view text, std::string_view source);
  /// Reads a settings file; a missing file is an error.
  static Parsed Load(const std::filesystem::path& path);
};

struct AdMediationSettings::Parsed {
  AdMediationSettings settings;
  /// Empty when read; otherwise one line naming the source and the member at fault.
  std::string error;
};

}  // namespace Sdk
