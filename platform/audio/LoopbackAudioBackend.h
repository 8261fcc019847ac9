#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/OpenAlBackend.h"

namespace Engine {

/// OpenAL Soft mixing into memory instead of a device (its loopback extension),
/// with exactly the mixing, resampling, pitch and gain of the device backend.
/// Each frame mixes as many samples as the frame's real time asks for, so sample
/// i of `samples()` is what a listener would hear i / frequency() seconds after
/// the start of the first frame the audio system ran (the frame of the first
/// sound). Mono float output. Meant for tests: it keeps everything it mixed
/// until `ClearSamples()`.
class LoopbackAudioBackend final : public OpenAlBackend {
 public:
  /// Opens a loopback device mixing at `frequency` Hz. Returns null, after
  /// logging an error line, if this OpenAL lacks loopback or that rate.
  static std::unique_ptr<LoopbackAudioBackend> Open(int frequency = 44100);

  /// Output rate in Hz.
  int frequency() const { return _frequency; }
  /// Every sample mixed so far (since the last `ClearSamples`), in -1..1.
  const std::vector<float>& samples() const { return _samples; }
  /// Drops the kept samples; the time base of later samples restarts at 0.
  void ClearSamples() { _samples.clear(); }

  std::string_view name() const override { return "loopback"; }
  /// Mixes `seconds` of output and appends it to `samples()`.
  void Advance(double seconds) override;

 private:
  LoopbackAudioBackend(std::unique_ptr<OpenAlMixer> mixer, int frequency);

  int _frequency;
  // Time asked for and frames mixed since opening: the frame count per call is
  // rounded, and keeping totals stops the rounding from adding up to drift.
  double _secondsAsked = 0.0;
  std::int64_t _framesMixed = 0;
  std::vector<float> _samples;
};

}  // namespace Engine
