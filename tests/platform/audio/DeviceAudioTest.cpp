// The device backend, with OpenAL Soft told to use its wave-file writer as the
// output device: the same path a sound card gets, with no sound card needed.
// Its own executable, because OpenAL reads its configuration once per process.

#include <gtest/gtest.h>
#include <sndfile.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/DeviceAudioBackend.h"
#include "platform/engine/Object.h"
#include "platform/engine/World.h"

namespace {

namespace fs = std::filesystem;
using namespace Engine;

const fs::path kDir = fs::temp_directory_path() / ("stackway-device-" + std::to_string(::getpid()));
const fs::path kOutput = kDir / "device.wav";

// Before anything touches OpenAL: its output device is a file.
[[maybe_unused]] const bool kConfigured = [] {
  fs::create_directories(kDir);
  std::ofstream(kDir / "alsoft.conf") << "[general]\ndrivers = wave\n[wave]\nfile = " << kOutput.string() << "\n";
  ::setenv("ALSOFT_CONF", (kDir / "alsoft.conf").c_str(), 1);
  return true;
}();

struct RemoveDir {
  ~RemoveDir() { fs::remove_all(kDir); }
} kCleanUp;

TEST(DeviceAudioBackend, PlaysTheWholeSoundOnTheDevice) {
  auto data = std::make_shared<AudioData>();
  data->frequency = 22050;
  data->samples.resize(22050 * 3 / 10);
  for (size_t i = 0; i < data->samples.size(); ++i)
    data->samples[i] = 0.5f * static_cast<float>(std::sin(2.0 * M_PI * 440.0 * static_cast<double>(i) / 22050.0));
  AudioClip clip("tone", data);
  {
    World world{WorldConfig{}};
    auto device = DeviceAudioBackend::Open();
    ASSERT_NE(device, nullptr);
    world.Provide<AudioBackend>(std::move(device));
    auto* source = Object::Create("Speaker")->AddComponent<AudioSource>();
    source->PlayOneShot(&clip);
    // The world's clock runs far ahead of the device here; an ended sound is
    // still played out to its end rather than cut off.
    world.StepSeconds(0.5);
    EXPECT_FALSE(source->isPlaying());
    // The device plays in real time: wait until it has written well past the
    // sound (stereo float at 44.1 kHz is 352.8 kB a second), or give up after 5 s.
    // Counted from what it had written once the sound was playing, not from the
    // device's opening: on a busy machine this thread may stall between the two.
    const auto written = [] {
      std::error_code ec;
      const auto bytes = fs::file_size(kOutput, ec);
      return ec ? std::uintmax_t{0} : bytes;
    };
    const std::uintmax_t enough = written() + 200000;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < giveUp && written() < enough)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }  // closing the device finishes the file

  SF_INFO info{};
  SNDFILE* file = sf_open(kOutput.c_str(), SFM_READ, &info);
  ASSERT_NE(file, nullptr) << sf_strerror(nullptr);
  std::vector<float> out(static_cast<size_t>(info.frames * info.channels));
  sf_readf_float(file, out.data(), info.frames);
  sf_close(file);
  sf_count_t first = -1, last = -1;
  float peak = 0.0f;
  for (sf_count_t i = 0; i < info.frames; ++i) {
    const float v = std::fabs(out[static_cast<size_t>(i * info.channels)]);
    peak = std::max(peak, v);
    if (v < 1e-3f) continue;
    if (first < 0) first = i;
    last = i;
  }
  ASSERT_GE(first, 0) << "nothing reached the device";
  EXPECT_NEAR(static_cast<double>(last - first) / info.samplerate, 0.3, 0.01);
  EXPECT_GT(peak, 0.2f);
}

TEST(AudioOutput, TheCommandLineChoiceGivesTheWorldItsBackend) {
  EXPECT_EQ(ParseAudioOutput("device"), AudioOutput::Device);
  EXPECT_EQ(ParseAudioOutput("silent"), AudioOutput::Silent);
  EXPECT_EQ(ParseAudioOutput("Device"), std::nullopt);
  EXPECT_EQ(ParseAudioOutput(""), std::nullopt);

  const AudioDeviceOpener device = []() -> std::unique_ptr<AudioBackend> { return DeviceAudioBackend::Open(); };
  const AudioDeviceOpener none = []() -> std::unique_ptr<AudioBackend> { return nullptr; };
  struct Case {
    AudioOutput output;
    const AudioDeviceOpener* opener;
    const char* name;
  };
  for (const Case& c : {Case{AudioOutput::Device, &device, "device"}, Case{AudioOutput::Silent, &device, "silent"},
                        Case{AudioOutput::Device, &none, "silent"}}) {
    World world{WorldConfig{}};
    EXPECT_EQ(ProvideAudioOutput(world, c.output, *c.opener).name(), c.name);
    EXPECT_EQ(world.Find<AudioBackend>()->name(), c.name);
  }
}

}  // namespace
