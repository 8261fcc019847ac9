#pragma once
// WAV files of plain samples, read without a sound library: 8-bit unsigned,
// 16, 24 and 32-bit signed integers, 32 and 64-bit floats, under the plain or
// the extensible format header, in any chunk order. The samples come out
// exactly as libsndfile gives them: integers scaled by 1 / 2^(bits - 1) (8-bit
// ones centred on 128 first), floats as they stand. A data chunk that claims
// more than the file holds is read to the end of the file.

#include <filesystem>
#include <optional>

#include "platform/audio/AudioDecoder.h"

namespace Engine {

/// The file decoded, whatever its channels (or why it cannot be: it cannot be
/// opened); nullopt when it is not a WAV file of plain samples, for another
/// decoder to try.
std::optional<DecodedAudio> ReadWavFile(const std::filesystem::path& path);

}  // namespace Engine
