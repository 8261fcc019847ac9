// The sounds the game ships: each one the level data and the sound managers
// name must be there, decode, be heard, not clip, and not click.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "platform/audio/AudioDecoder.h"

namespace {

namespace fs = std::filesystem;

const fs::path kAudio = fs::path(STACKWAY_TEST_CONTENT) / "audio";

struct Shipped {
  const char* name;
  double minSeconds;
  double maxSeconds;
  bool loops;
};

constexpr Shipped kSounds[] = {
    {"levelComplete", 1.0, 4.0, false}, {"levelFail", 1.0, 4.0, false}, {"vehicleTouch", 0.2, 1.5, false},
    {"boxTouch", 0.1, 1.0, false},      {"cashRegister", 0.5, 3.0, false}, {"coins", 0.3, 2.0, false},
    {"music", 8.0, 40.0, true},
};

class GameSound : public testing::TestWithParam<Shipped> {};

TEST_P(GameSound, DecodesAndSoundsClean) {
  const Shipped& s = GetParam();
  const Engine::DecodedAudio decoded = Engine::DecodeAudioFile(kAudio / (std::string(s.name) + ".wav"));
  ASSERT_TRUE(decoded) << decoded.error;
  const Engine::AudioData& d = *decoded.data;
  const std::vector<float>& samples = d.Samples();
  EXPECT_EQ(d.channels, 1);
  EXPECT_GE(d.frequency, 22050);
  EXPECT_GE(d.length(), s.minSeconds);
  EXPECT_LE(d.length(), s.maxSeconds);

  float peak = 0.0f;
  float largestStep = 0.0f;
  for (size_t i = 0; i < samples.size(); ++i) {
    peak = std::max(peak, std::fabs(samples[i]));
    if (i > 0) largestStep = std::max(largestStep, std::fabs(samples[i] - samples[i - 1]));
  }
  EXPECT_GT(peak, 0.25f) << "too quiet to hear over the music";
  EXPECT_LT(peak, 0.99f) << "clips";

  const float first = samples.front();
  const float last = samples.back();
  if (s.loops) {
    // Played end to start, the seam is no bigger a jump than the sound makes itself.
    EXPECT_LE(std::fabs(first - last), largestStep);
  } else {
    // An effect starts and stops at rest, so neither end clicks.
    EXPECT_LT(std::fabs(first), 0.01f);
    EXPECT_LT(std::fabs(last), 0.01f);
  }
}

INSTANTIATE_TEST_SUITE_P(Content, GameSound, testing::ValuesIn(kSounds),
                         [](const testing::TestParamInfo<Shipped>& info) { return std::string(info.param.name); });

TEST(GameSounds, StaySmall) {
  std::uintmax_t total = 0;
  for (const fs::directory_entry& e : fs::directory_iterator(kAudio))
    if (e.is_regular_file()) total += e.file_size();
  EXPECT_LT(total, 2u * 1024u * 1024u);
}

}  // namespace
