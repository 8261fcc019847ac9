#pragma once
// Decoded sound: the samples a clip plays, shared between the clip and the voices
// that play it, so a sound keeps playing to its end even if its clip is unloaded
// meanwhile.

#include <cstddef>
#include <vector>

namespace Engine {

struct AudioData {
  /// Interleaved samples in -1..1, `channels` per frame.
  std::vector<float> samples;
  /// 1 (mono) or 2 (stereo).
  int channels = 1;
  /// Frames per second, in Hz.
  int frequency = 44100;

  /// Number of sample frames (one sample per channel each).
  std::size_t frames() const { return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0; }
  /// Duration at normal pitch, in seconds.
  double length() const { return frequency > 0 ? static_cast<double>(frames()) / frequency : 0.0; }
};

}  // namespace Engine
