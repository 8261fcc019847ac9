// Decoding sound files: the formats the content may use, and the files it must
// refuse. WAV files of plain samples are read without libsndfile, to the bit as
// libsndfile reads them; the other formats go through it.

#include <gtest/gtest.h>
#include <sndfile.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/audio/AudioDecoder.h"
#include "platform/audio/SndFileDecoder.h"
#include "platform/audio/WavReader.h"

namespace {

namespace fs = std::filesystem;
using Engine::DecodeAudioFile;

// A folder that lives as long as the object: created by the constructor, removed with its contents
// by the destructor, also when an ASSERT returns early from the test.
class TempDir {
 public:
  // The process id separates concurrent runs and the counter separates folders within one run, so
  // two TempDirs never share a path and one cannot delete the other's files.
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
  // ASSERT macros return from the function they stand in, which is why this helper has to return
  // void.
  ASSERT_NE(file, nullptr) << sf_strerror(nullptr);
  // Samples are interleaved: frame i of channel c sits at i * channels + c, so in stereo frame 3
  // takes up places 6 and 7.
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

// As in the program: formats beyond plain WAV go to libsndfile.
class DecodesFormat : public testing::TestWithParam<FormatCase> {
 protected:
  // The decoder hook is shared by the whole process, so it is set for each test here and cleared
  // again in TearDown; other tests count on finding none.
  void SetUp() override { Engine::SetSoundFileDecoder(&Engine::DecodeWithSndFile); }
  void TearDown() override { Engine::SetSoundFileDecoder(nullptr); }
};

TEST_P(DecodesFormat, KeepsRateChannelsLengthAndLevel) {
  const FormatCase& c = GetParam();
  TempDir dir;
  // Half a second at any rate: 22050 gives 11025 frames and 48000 gives 24000, so the length
  // expected below is 0.5 in every case.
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
  // The peak shows that the level survived decoding: integer samples scaled wrongly would miss 0.5
  // by far more than the tolerance, even Vorbis's 0.05.
  for (float v : decoded.data->Samples()) peak = std::max(peak, std::fabs(v));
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
      // Test names may hold only letters, digits and underscores, so "mono.wav" becomes
      // "mono_wav".
      std::string name = info.param.file;
      std::replace(name.begin(), name.end(), '.', '_');
      return name;
    });

// Full-scale noise with both extremes, written by libsndfile in every plain
// layout: the built-in reader must hand back exactly libsndfile's samples.
TEST(WavReader, ReadsEveryPlainLayoutToTheBitAsLibsndfile) {
  struct Layout {
    const char* file;
    int format;
    int channels;
  };
  const Layout layouts[] = {
      {"u8.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_U8, 1},      {"s16.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2},
      {"s24.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_24, 1},     {"s32.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_32, 2},
      {"f32.wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 1},      {"f64.wav", SF_FORMAT_WAV | SF_FORMAT_DOUBLE, 2},
      {"x16.wav", SF_FORMAT_WAVEX | SF_FORMAT_PCM_16, 1},   {"x24.wav", SF_FORMAT_WAVEX | SF_FORMAT_PCM_24, 2},
      {"xf32.wav", SF_FORMAT_WAVEX | SF_FORMAT_FLOAT, 2},   {"six.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 6},
      {"odd.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_24, 1},  // 3-byte frames, odd count: a padded chunk
  };
  TempDir dir;
  for (const Layout& l : layouts) {
    SCOPED_TRACE(l.file);
    // An odd number of frames makes some data chunks odd in length: 1001 frames of 3-byte mono are
    // 3003 bytes, and a WAV chunk is then padded to an even size.
    const int frames = 1001;
    std::vector<double> noise(static_cast<size_t>(frames * l.channels));
    // A fixed seed, set anew for each layout, gives the same noise on every run, so a failure can
    // be repeated.
    std::uint32_t state = 12345;
    for (double& v : noise) {
      // Unsigned arithmetic wraps, which this generator relies on. Dividing by 2^31 and
      // subtracting 1 maps 0 to -1 and the largest state to just under 1.
      state = state * 1664525u + 1013904223u;
      v = static_cast<double>(state) / 2147483648.0 - 1.0;
    }
    // The generator cannot reach +1 and may not hit -1, so both are put in by hand; they are where
    // scaling and clipping are most likely to differ between readers.
    noise[0] = -1.0;
    noise[1] = 1.0;
    {
      SF_INFO info{};
      info.channels = l.channels;
      info.samplerate = 32000;
      info.format = l.format;
      SNDFILE* file = sf_open((dir / l.file).c_str(), SFM_WRITE, &info);
      ASSERT_NE(file, nullptr) << sf_strerror(nullptr);
      ASSERT_EQ(sf_writef_double(file, noise.data(), frames), frames);
      sf_close(file);
    }
    // Two failures are told apart: no value means the reader leaves the file to another decoder,
    // while a value that tests false is a refusal with an error.
    const std::optional<Engine::DecodedAudio> ours = Engine::ReadWavFile(dir / l.file);
    ASSERT_TRUE(ours.has_value()) << "left to another decoder";
    ASSERT_TRUE(*ours) << ours->error;
    const Engine::DecodedAudio theirs = Engine::DecodeWithSndFile(dir / l.file);
    ASSERT_TRUE(theirs) << theirs.error;
    EXPECT_EQ(ours->data->channels, theirs.data->channels);
    EXPECT_EQ(ours->data->frequency, theirs.data->frequency);
    ASSERT_EQ(ours->data->Samples().size(), theirs.data->Samples().size());
    // Bytes are compared rather than floats, so even 0.0 against -0.0 would count as a difference.
    // The sizes were asserted equal first, which keeps the comparison inside both buffers.
    EXPECT_EQ(std::memcmp(ours->data->Samples().data(), theirs.data->Samples().data(),
                          ours->data->Samples().size() * sizeof(float)),
              0);
  }
}

TEST(WavReader, LeavesOtherFilesToAnotherDecoder) {
  TempDir dir;
  std::ofstream(dir / "notes.wav") << "this is not a sound";
  WriteSine(dir / "adpcm.wav", SF_FORMAT_WAV | SF_FORMAT_IMA_ADPCM, 1, 22050, 1000);
  WriteSine(dir / "sound.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 1, 22050, 1000);
  for (const char* file : {"notes.wav", "adpcm.wav", "sound.flac"})
    EXPECT_FALSE(Engine::ReadWavFile(dir / file).has_value()) << file;

  // Without a decoder for them they are refused by name; with libsndfile the
  // compressed WAV plays.
  const Engine::DecodedAudio refused = DecodeAudioFile(dir / "adpcm.wav");
  EXPECT_FALSE(refused);
  EXPECT_NE(refused.error.find("adpcm.wav"), std::string::npos) << refused.error;
  Engine::SetSoundFileDecoder(&Engine::DecodeWithSndFile);
  const Engine::DecodedAudio decoded = DecodeAudioFile(dir / "adpcm.wav");
  // Cleared before the ASSERT below, which may return from the test and would otherwise leave the
  // decoder set for the tests after it.
  Engine::SetSoundFileDecoder(nullptr);
  ASSERT_TRUE(decoded) << decoded.error;
  EXPECT_GE(decoded.data->frames(), 1000u);  // ADPCM fills its last block
}

TEST(AudioDecoder, RefusesWhatIsNotAPlayableSoundAndNamesTheFile) {
  TempDir dir;
  {
    std::ofstream(dir / "notes.wav") << "this is not a sound";
  }
  // The WAV reader itself accepts six channels, as the "six.wav" layout above shows; the refusal
  // belongs to DecodeAudioFile.
  WriteSine(dir / "surround.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 6, 22050, 100);
  // Zero frames leave a valid header with nothing to play, which has to be refused for its own
  // reason and not as an unreadable file.
  WriteSine(dir / "empty.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 22050, 0);

  struct Case {
    std::string file;
    std::string reason;
  };
  for (const Case& c : {Case{"missing.wav", "cannot read"}, Case{"notes.wav", "cannot read"},
                        Case{"surround.wav", "6 channels"}, Case{"empty.wav", "no sound"}}) {
    const Engine::DecodedAudio decoded = DecodeAudioFile(dir / c.file);
    EXPECT_FALSE(decoded) << c.file;
    // Each message must hold both the file and the reason, so a refusal for the wrong cause fails
    // as well.
    EXPECT_NE(decoded.error.find(c.file), std::string::npos) << decoded.error;
    EXPECT_NE(decoded.error.find(c.reason), std::string::npos) << decoded.error;
  }
}

}  // namespace

// A WAV file's samples are converted when first asked for, and then stay put:
// the sound reads the same before and after, to the bit.
TEST(WavReader, ConvertsOnFirstUseAndKeepsTheSamples) {
  TempDir dir;
  WriteSine(dir / "tone.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, 22050, 1234);
  const Engine::DecodedAudio decoded = DecodeAudioFile(dir / "tone.wav");
  ASSERT_TRUE(decoded) << decoded.error;
  EXPECT_EQ(decoded.data->frames(), 1234u);
  // This reads the `samples` field itself, since calling Samples() would do the conversion.
  // frames() has just answered without it, so the length must not depend on converted data.
  EXPECT_TRUE(decoded.data->samples.empty()) << "converted before anyone asked";
  const std::vector<float>& first = decoded.data->Samples();
  // The same address both times: a caller may hold on to the reference while others ask for the
  // samples.
  EXPECT_EQ(&first, &decoded.data->Samples());
  EXPECT_EQ(first.size(), 2u * 1234u);
  EXPECT_EQ(decoded.data->frames(), 1234u);
  // The same file through libsndfile is the reference, so late conversion is held to the same
  // exact values.
  const Engine::DecodedAudio theirs = Engine::DecodeWithSndFile(dir / "tone.wav");
  ASSERT_TRUE(theirs) << theirs.error;
  EXPECT_EQ(first, theirs.data->Samples());
}
