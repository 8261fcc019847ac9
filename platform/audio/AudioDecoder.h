#pragma once
// Reads a sound file (WAV, OGG Vorbis, FLAC and the other formats libsndfile knows)
// into memory. Mono and stereo files are accepted; anything else is refused with
// a message, as is a file without a single frame.

#include <filesystem>
#include <memory>
#include <string>

#include "platform/audio/AudioData.h"

namespace Engine {

struct DecodedAudio {
  /// The samples; null when decoding failed.
  std::shared_ptr<const AudioData> data;
  /// Why decoding failed (names the file); empty on success.
  std::string error;

  explicit operator bool() const { return data != nullptr; }
};

/// Decodes the whole file. Never throws; failures come back in `error`.
DecodedAudio DecodeAudioFile(const std::filesystem::path& path);

}  // namespace Engine
