/*
 * Tries the WAV reader first, passes the files it leaves to the decoder that was set, and holds
 * both results to the same checks on channels, sample rate and length.
 */
#include "platform/audio/AudioDecoder.h"

#include <optional>

#include <fmt/format.h>

#include "platform/audio/WavReader.h"

namespace Engine {

namespace {
SoundFileDecoder gOtherFormats = nullptr;
}  // namespace

void SetSoundFileDecoder(SoundFileDecoder decoder) { gOtherFormats = decoder; }

DecodedAudio DecodeAudioFile(const std::filesystem::path& path) {
  // An empty optional passes the file on; a result that carries an error is final and is returned
  // below as it is.
  std::optional<DecodedAudio> read = ReadWavFile(path);
  if (!read) {
    if (!gOtherFormats) {
      return {nullptr, fmt::format("cannot read sound file {}: not a WAV file of plain samples, and no decoder "
                                   "for other formats is present",
                                   path.string())};
    }
    read = gOtherFormats(path);
  }
  if (!*read) return std::move(*read);
  const AudioData& data = *read->data;
  if (data.channels != 1 && data.channels != 2) {
    return {nullptr, fmt::format("sound file {} has {} channels; only mono and stereo are supported",
                                 path.string(), data.channels)};
  }
  if (data.frequency <= 0) return {nullptr, fmt::format("sound file {} has no sample rate", path.string())};
  // Counting frames does not convert sound that is still encoded, so this check stays cheap.
  if (data.frames() == 0) return {nullptr, fmt::format("sound file {} contains no sound", path.string())};
  return std::move(*read);
}

}  // namespace Engine
