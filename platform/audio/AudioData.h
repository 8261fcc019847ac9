#pragma once
// Decoded sound: the samples a clip plays, shared between the clip and the voices
// that play it, so a sound keeps playing to its end even if its clip is unloaded
// meanwhile.

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace Engine {

struct AudioData {
  /// Interleaved samples in -1..1, `channels` per frame, for sound made in code.
  /// Sound read from a file may still be in the file's encoding: read those
  /// through Samples().
  std::vector<float> samples;
  /// 1 (mono) or 2 (stereo).
  int channels = 1;
  /// Frames per second, in Hz.
  int frequency = 44100;

  /// Sound of `frames` frames still in its file's encoding, which `convert`
  /// turns into samples when they are first asked for: a run that never mixes
  /// (the silent backend) never pays for the conversion.
  static std::shared_ptr<AudioData> Encoded(int channels, int frequency, std::size_t frames,
                                            std::function<std::vector<float>()> convert);

  /// The samples, converted on the first call for encoded sound (main thread only,
  /// like every audio call).
  const std::vector<float>& Samples() const;
  /// Number of sample frames (one sample per channel each).
  std::size_t frames() const {
    if (_convert) return _encodedFrames;
    return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
  }
  /// Duration at normal pitch, in seconds.
  double length() const { return frequency > 0 ? static_cast<double>(frames()) / frequency : 0.0; }

 private:
  mutable std::function<std::vector<float>()> _convert;  // set while still encoded
  std::size_t _encodedFrames = 0;
};

}  // namespace Engine
