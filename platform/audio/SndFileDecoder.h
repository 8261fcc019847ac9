#pragma once
// Every sound file format libsndfile knows (OGG Vorbis, FLAC, compressed WAV,
// AIFF...), for the files the built-in WAV reader leaves.

#include <filesystem>

#include "platform/audio/AudioDecoder.h"

namespace Engine {

/// Decodes the whole file with libsndfile, whatever its channels; a
/// SoundFileDecoder.
DecodedAudio DecodeWithSndFile(const std::filesystem::path& path);

}  // namespace Engine
