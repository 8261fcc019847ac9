#pragma once
// A sound asset: decoded samples with the name the level data and the sound
// managers know it by (its file name without the extension). Clips are files in
// the content folder's audio/ (or Resources/), WAV, OGG Vorbis or FLAC, mono or
// stereo, found by the resource loader by their path inside that folder:
// {"asset": "coins"} in level data, Resources::Load<AudioClip>("coins") in code,
// both reading content/audio/coins.wav.

#include <filesystem>
#include <memory>
#include <string>

#include "platform/audio/AudioData.h"
#include "platform/engine/Asset.h"

namespace Engine {

class AudioClip final : public Asset {
 public:
  AudioClip(std::string name, std::shared_ptr<const AudioData> data);

  /// Decodes a sound file into a clip named after the file's stem. Returns null
  /// and sets `error` (naming the file) when it cannot be read.
  static std::unique_ptr<AudioClip> Load(const std::filesystem::path& path, std::string& error);

  /// Duration at normal pitch, in seconds.
  float length() const { return static_cast<float>(_data->length()); }
  /// Length in sample frames (one sample per channel each).
  int samples() const { return static_cast<int>(_data->frames()); }
  /// 1 (mono) or 2 (stereo).
  int channels() const { return _data->channels; }
  /// Sample rate in Hz.
  int frequency() const { return _data->frequency; }
  /// The decoded samples, shared with the voices playing them.
  const std::shared_ptr<const AudioData>& data() const { return _data; }

 private:
  std::shared_ptr<const AudioData> _data;
};

}  // namespace Engine
