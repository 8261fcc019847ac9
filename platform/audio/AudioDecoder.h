#pragma once
// Reads a sound file into memory. WAV files of plain samples are read here
// (WavReader.h), so a run that only plays the game's own sounds needs no sound
// library; every other format (OGG Vorbis, FLAC, compressed WAV and the rest
// libsndfile knows) goes to the decoder set with SetSoundFileDecoder. Mono and
// stereo files are accepted; anything else is refused with a message, as is a
// file without a single frame.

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

/// Decodes a file in any format, with whatever channels it has; failures
/// (naming the file) in `error`.
using SoundFileDecoder = DecodedAudio (*)(const std::filesystem::path& path);
/// Sets the decoder of the files the WAV reader leaves; null: such files are
/// refused. The program sets one that loads its live module on first use.
void SetSoundFileDecoder(SoundFileDecoder decoder);

}  // namespace Engine
