#include "platform/audio/SndFileDecoder.h"

#include <sndfile.h>

#include <memory>
#include <vector>

#include <fmt/format.h>

namespace Engine {

namespace {

struct SndFileCloser {
  void operator()(SNDFILE* file) const { sf_close(file); }
};

}  // namespace

DecodedAudio DecodeWithSndFile(const std::filesystem::path& path) {
  SF_INFO info{};
  std::unique_ptr<SNDFILE, SndFileCloser> file(sf_open(path.c_str(), SFM_READ, &info));
  if (!file) {
    return {nullptr, fmt::format("cannot read sound file {}: {}", path.string(), sf_strerror(nullptr))};
  }
  auto data = std::make_shared<AudioData>();
  data->channels = info.channels;
  data->frequency = info.samplerate;
  if (info.channels <= 0) return {std::move(data), {}};
  // Read in chunks until the end rather than trusting the frame count in the
  // header, which some encoders leave wrong.
  constexpr sf_count_t kChunkFrames = 4096;
  std::vector<float> chunk(static_cast<std::size_t>(kChunkFrames * info.channels));
  // The header's count still sizes the buffer once, within reason, so a long
  // piece is not copied over and over as it grows.
  constexpr sf_count_t kMostReservedSamples = sf_count_t{1} << 24;
  if (info.frames > 0 && info.frames <= kMostReservedSamples / info.channels)
    data->samples.reserve(static_cast<std::size_t>(info.frames * info.channels));
  for (;;) {
    const sf_count_t got = sf_readf_float(file.get(), chunk.data(), kChunkFrames);
    if (got <= 0) break;
    data->samples.insert(data->samples.end(), chunk.begin(), chunk.begin() + got * info.channels);
  }
  if (sf_error(file.get()) != SF_ERR_NO_ERROR) {
    return {nullptr, fmt::format("cannot decode sound file {}: {}", path.string(), sf_strerror(file.get()))};
  }
  return {std::move(data), {}};
}

}  // namespace Engine
