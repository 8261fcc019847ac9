// Decoding sound files: the formats the content may use, and the files it must refuse.

#include <gtest/gtest.h>
#include <sndfile.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/audio/AudioDecoder.h"

namespace {

namespace fs = std::filesystem;
using Engine::DecodeAudioFile;

class TempDir {
 public:
  TempDir() : _path(fs::temp_directory_path() / ("stackway-audio-" + std::to_string(::getpid()) + "-" +
                                                 std::to_string(counter++))) {
    fs::create_directories(_path);
  }
  ~TempDir() { fs::remove_all(_path); }
  fs::path operator/(const std::string& name) const { return _path / name; }

 private:
  static inline int counter = 0;
  fs::path _path;
};

// A 440 Hz sine at amplitude 0.5 in every channel, written by libsndfile.
void WriteSine(const fs::path& path, int format, int channels, int rate, int frames) {
  SF_INFO info{};
  info.channels = channels;
  info.samplerate = rate;
  info.format = format;
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  ASSERT_NE(file, nullptr) << sf_strerror(nullptr);
  std::vector<float> samples(static_cast<size_t>(frames * channels));
  for (int i = 0; i < frames; ++i)
    for (int c = 0; c < channels; ++c) samples[i * channels + c] = 0.5f * std::sin(2.0f * 3.14159265f * 440.0f * i / rate);
  ASSERT_EQ(sf_writef_float(file, samples.data(), frames), frames);
  sf_close(file);
}

struct FormatCase {
  const char* file;
  int format;
  int channels;
  int rate;
  double tolerance;  // lossy formats come back close, not equal
};

class DecodesFormat : public testing::TestWithParam<FormatCase> {};

TEST_P(DecodesFormat, KeepsRateChannelsLengthAndLevel) {
  const FormatCase& c = GetParam();
  TempDir dir;
  const int frames = c.rate / 2;
  WriteSine(dir / c.file, c.format, c.channels, c.rate, frames);

  const Engine::DecodedAudio decoded = DecodeAudioFile(dir / c.file);
  ASSERT_TRUE(decoded) << decoded.error;
  EXPECT_TRUE(decoded.error.empty());
  EXPECT_EQ(decoded.data->channels, c.channels);
  EXPECT_EQ(decoded.data->frequency, c.rate);
  EXPECT_EQ(decoded.data->frames(), static_cast<size_t>(frames));
  EXPECT_NEAR(decoded.data->length(), 0.5, 1e-9);
  float peak = 0.0f;
  for (float v : decoded.data->samples) peak = std::max(peak, std::fabs(v));
  EXPECT_NEAR(peak, 0.5, c.tolerance);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, DecodesFormat,
    testing::Values(FormatCase{"mono.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 22050, 1e-3},
                    FormatCase{"stereo.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, 44100, 1e-3},
                    FormatCase{"float.wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 1, 48000, 1e-6},
                    FormatCase{"mono.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 1, 44100, 0.05},
                    FormatCase{"stereo.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 2, 22050, 1e-3}),
    [](const testing::TestParamInfo<FormatCase>& info) {
      std::string name = info.param.file;
      std::replace(name.begin(), name.end(), '.', '_');
      return name;
    });

TEST(AudioDecoder, RefusesWhatIsNotAPlayableSoundAndNamesTheFile) {
  TempDir dir;
  {
    std::ofstream(dir / "notes.wav") << "this is not a sound";
  }
  WriteSine(dir / "surround.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 6, 22050, 100);
  WriteSine(dir / "empty.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 22050, 0);

  struct Case {
    std::string file;
    std::string reason;
  };
  for (const Case& c : {Case{"missing.wav", "cannot read"}, Case{"notes.wav", "cannot read"},
                        Case{"surround.wav", "6 channels"}, Case{"empty.wav", "no sound"}}) {
    const Engine::DecodedAudio decoded = DecodeAudioFile(dir / c.file);
    EXPECT_FALSE(decoded) << c.file;
    EXPECT_NE(decoded.error.find(c.file), std::string::npos) << decoded.error;
    EXPECT_NE(decoded.error.find(c.reason), std::string::npos) << decoded.error;
  }
}

}  // namespace
