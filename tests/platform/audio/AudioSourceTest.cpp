// Sources playing through the loopback mixer: what a listener would hear, sample
// by sample, for one-shots, stops, pitch, delays, loops, volume and pause, and
// the same timeline reported by the silent backend.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/LoopbackAudioBackend.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/engine/Object.h"
#include "platform/engine/World.h"

namespace {

using namespace Engine;

constexpr int kRate = 44100;
constexpr double kFrame = 1.0 / 60.0;
// Below this a sample counts as silence. The sine passes through zero, so a sound's measured edges
// can lie a sample or so inside its true ones, which the tolerances below allow for.
constexpr float kHeard = 1e-3f;

// A steady 440 Hz tone at amplitude 0.5, so level and pitch are easy to read back.
std::unique_ptr<AudioClip> Tone(double seconds, int rate = 22050) {
  auto data = std::make_shared<AudioData>();
  data->channels = 1;
  data->frequency = rate;
  // Rounded rather than cut off, so a product that lands just under a whole number, as 0.3 * 22050
  // may, does not lose a sample.
  data->samples.resize(static_cast<size_t>(std::lround(seconds * rate)));
  for (size_t i = 0; i < data->samples.size(); ++i)
    data->samples[i] = 0.5f * static_cast<float>(std::sin(2.0 * M_PI * 440.0 * static_cast<double>(i) / rate));
  return std::make_unique<AudioClip>("tone", std::move(data));
}

// Where sound is heard in a stretch of output, in seconds from its start.
struct Heard {
  double start = -1.0;  // -1: nothing heard
  double end = -1.0;
  float peak = 0.0f;
};

// `from` and `to` are places in the buffer, but the times returned count from the start of the
// whole buffer, not from `from`: a sound first heard at place 44100 starts at 1.0 wherever the
// search began. `to` is clamped, so its default means up to the end.
Heard Listen(const std::vector<float>& samples, size_t from = 0, size_t to = SIZE_MAX) {
  Heard h;
  to = std::min(to, samples.size());
  for (size_t i = from; i < to; ++i) {
    const float v = std::fabs(samples[i]);
    h.peak = std::max(h.peak, v);
    if (v < kHeard) continue;
    if (h.start < 0) h.start = static_cast<double>(i) / kRate;
    // One past the last sample heard, so end - start is a length and a single sample is not zero
    // long.
    h.end = static_cast<double>(i + 1) / kRate;
  }
  return h;
}

// Frequency of the loudest stretch from its rising zero crossings.
double Frequency(const std::vector<float>& samples, const Heard& h) {
  // Leaves out 64 samples at each end, where the sound begins and breaks off. The stretch must
  // therefore have been heard and be longer than 128 samples.
  const auto from = static_cast<size_t>(h.start * kRate) + 64;
  const auto to = static_cast<size_t>(h.end * kRate) - 64;
  int crossings = 0;
  size_t first = 0, last = 0;
  for (size_t i = from + 1; i < to; ++i) {
    if (samples[i - 1] < 0.0f && samples[i] >= 0.0f) {
      if (crossings == 0) first = i;
      last = i;
      ++crossings;
    }
  }
  // n crossings enclose n - 1 periods. At 440 Hz a period is about 100.2 samples, so 11 crossings
  // span about 1002 and give 10 * 44100 / 1002 = 440. Fewer than two crossings enclose no period
  // and give 0.
  return crossings > 1 ? (crossings - 1) * static_cast<double>(kRate) / static_cast<double>(last - first) : 0.0;
}

class Loopback : public testing::Test {
 protected:
  void SetUp() override {
    auto backend = LoopbackAudioBackend::Open(kRate);
    ASSERT_NE(backend, nullptr);
    // The world takes over the backend, registered as its AudioBackend; `mixer` only points at it
    // and is good for as long as `world` lives.
    mixer = &world.Provide<AudioBackend>(std::move(backend));
  }

  AudioSource& Speaker() {
    Object* o = Object::Create("Speaker");
    auto* source = o->AddComponent<AudioSource>();
    // Turned off so that nothing sounds until a test starts it.
    source->playOnAwake = false;
    return *source;
  }
  /// Steps frames until `seconds` of output have been mixed.
  void Run(double seconds) {
    // Rounded to whole frames, each mixing 44100 / 60 = 735 samples: 0.25 s is 15 frames. Times
    // that are not a multiple of 1/60 s move to the nearest frame.
    const int frames = static_cast<int>(std::lround(seconds / kFrame));
    for (int i = 0; i < frames; ++i) world.Step();
  }
  const std::vector<float>& out() const { return mixer->samples(); }
  size_t SampleAt(double seconds) const { return static_cast<size_t>(std::lround(seconds * kRate)); }

  World world{WorldConfig{}};
  LoopbackAudioBackend* mixer = nullptr;
};

TEST_F(Loopback, OneShotIsHeardAtItsLevelForItsLength) {
  auto clip = Tone(1.0);
  AudioSource& source = Speaker();
  source.PlayOneShot(clip.get());
  EXPECT_TRUE(source.isPlaying());
  Run(1.5);

  const Heard h = Listen(out());
  EXPECT_NEAR(h.start, 0.0, 0.001);
  EXPECT_NEAR(h.end, 1.0, 0.002);
  EXPECT_NEAR(h.peak, 0.5f, 0.01f);
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(Loopback, OneShotsOverlapAndAdd) {
  auto clip = Tone(0.5);
  AudioSource& source = Speaker();
  source.PlayOneShot(clip.get());
  source.PlayOneShot(clip.get(), 0.5f);
  Run(0.25);
  source.PlayOneShot(clip.get());  // over the two still playing
  Run(1.0);

  // Both tones start together and so in phase: 0.5 + 0.5 * 0.5 = 0.75.
  EXPECT_NEAR(Listen(out(), 0, SampleAt(0.25)).peak, 0.75f, 0.02f);
  EXPECT_NEAR(Listen(out(), SampleAt(0.5), SampleAt(0.75)).peak, 0.5f, 0.02f);  // only the third is left
  // The third starts at 0.25 and lasts 0.5 s, so it ends the sound at 0.75.
  EXPECT_NEAR(Listen(out()).end, 0.75, 0.002);
}

TEST_F(Loopback, PitchChangesSpeedAndTone) {
  struct Case {
    float pitch;
    double seconds;
    double hertz;
  };
  for (const Case& c : {Case{1.0f, 1.0, 440.0}, Case{2.0f, 0.5, 880.0}, Case{0.5f, 2.0, 220.0}}) {
    SCOPED_TRACE(c.pitch);
    // Cleared for each case, so the times and frequency measured belong to this pitch alone.
    mixer->ClearSamples();
    auto clip = Tone(1.0);
    AudioSource& source = Speaker();
    source.clip = clip.get();
    source.pitch = c.pitch;
    source.Play();
    // Stops one frame short of the end, so the two checks pin the end to a single frame: at pitch
    // 2 the 1 s clip lasts 30 frames, playing after 29 and done after 30.
    Run(c.seconds - kFrame);
    EXPECT_TRUE(source.isPlaying());
    Run(kFrame);
    EXPECT_FALSE(source.isPlaying()) << "still playing at the end of the sound";
    Run(0.5);

    const Heard h = Listen(out());
    EXPECT_NEAR(h.end - h.start, c.seconds, 0.003);
    EXPECT_NEAR(Frequency(out(), h), c.hertz, c.hertz * 0.01);
  }
}

TEST_F(Loopback, StoppedSourceIsSilent) {
  auto clip = Tone(1.0);
  AudioSource& source = Speaker();
  source.clip = clip.get();
  source.loop = true;
  source.Play();
  source.PlayOneShot(clip.get());
  Run(0.3);
  source.Stop();
  EXPECT_FALSE(source.isPlaying());
  // The output so far marks the moment of the stop; what is mixed later lies beyond this place.
  const size_t stoppedAt = out().size();
  Run(1.0);

  // The loop and the one-shot sound together, so the peak passes the 0.5 that either reaches
  // alone. This shows that both were playing and that Stop ended both.
  EXPECT_GT(Listen(out(), 0, stoppedAt).peak, 0.5f);
  EXPECT_EQ(Listen(out(), stoppedAt).start, -1.0) << "heard after Stop";

  // Started and stopped within one frame: never heard at all.
  source.Play();
  source.Stop();
  const size_t before = out().size();
  Run(0.5);
  EXPECT_EQ(Listen(out(), before).start, -1.0);
}

TEST_F(Loopback, DelayedPlayStartsAfterItsDelay) {
  auto clip = Tone(0.5);
  AudioSource& source = Speaker();
  source.clip = clip.get();
  source.PlayDelayed(0.5f);
  EXPECT_TRUE(source.isPlaying()) << "a waiting start counts as playing";
  Run(0.25);
  EXPECT_TRUE(source.isPlaying());
  // The position stays at 0 while the start is waiting; the delay is not counted as played time.
  EXPECT_EQ(source.time(), 0.0f);
  Run(1.0);

  const Heard h = Listen(out());
  EXPECT_NEAR(h.start, 0.5, 0.001);
  EXPECT_NEAR(h.end, 1.0, 0.002);
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(Loopback, LoopGoesOnUntilSwitchedOff) {
  auto clip = Tone(0.25);
  AudioSource& source = Speaker();
  source.clip = clip.get();
  source.loop = true;
  source.Play();
  Run(2.0);
  EXPECT_TRUE(source.isPlaying());
  // The position wraps with the clip, so after eight rounds it is still less than one clip length.
  EXPECT_LT(source.time(), 0.25f);
  // Heard without a gap from the start to now, eight times the clip's length.
  const Heard h = Listen(out());
  EXPECT_NEAR(h.start, 0.0, 0.001);
  EXPECT_NEAR(h.end, 2.0, 0.002);
  // Each window of 0.05 s holds 22 cycles of the tone, enough for its peak to come close to 0.5.
  for (double t = 0.0; t < 2.0; t += 0.05)
    EXPECT_GT(Listen(out(), SampleAt(t), SampleAt(t + 0.05)).peak, 0.45f) << "gap at " << t;

  source.loop = false;
  // Switched off at 2.0 s, the loop may finish the round it is in, so sound may last to 2.25 at
  // most, counted from the start of the output.
  const size_t offAt = out().size();
  Run(0.5);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_LE(Listen(out(), offAt).end, 2.0 + 0.25 + 0.002) << "ran past the end of the loop it was in";
}

TEST_F(Loopback, VolumeMuteAndPause) {
  auto clip = Tone(1.0);
  AudioSource& source = Speaker();
  source.clip = clip.get();
  source.volume = 0.5f;
  source.Play();
  Run(0.2);
  EXPECT_NEAR(Listen(out()).peak, 0.25f, 0.01f);

  source.mute = true;
  // Marks where muting begins; the first 735 samples from here are the frame that fades, and
  // silence is required only after them.
  size_t at = out().size();
  Run(0.2);
  // A change of gain fades over the frame's mix rather than clicking.
  EXPECT_LT(Listen(out(), at, at + SampleAt(kFrame)).peak, 0.25f);
  EXPECT_EQ(Listen(out(), at + SampleAt(kFrame)).start, -1.0) << "heard while muted";
  EXPECT_TRUE(source.isPlaying());
  // 0.2 s heard and 0.2 s muted make 0.4 s: muting changes the gain and leaves the position
  // running, unlike Pause below.
  EXPECT_NEAR(source.time(), 0.4f, 0.001f) << "a muted source plays on";

  source.mute = false;
  // Unmuted first, so the silence that follows can only come from the pause.
  source.Pause();
  EXPECT_FALSE(source.isPlaying());
  at = out().size();
  Run(0.5);
  EXPECT_EQ(Listen(out(), at + 1).start, -1.0) << "heard while paused";
  EXPECT_NEAR(source.time(), 0.4f, 0.001f);

  source.UnPause();
  EXPECT_TRUE(source.isPlaying());
  at = out().size();
  Run(1.0);
  const Heard rest = Listen(out(), at);
  // 0.4 s of the 1 s clip had played before the pause, so 0.6 s is left.
  EXPECT_NEAR(rest.end - rest.start, 0.6, 0.003) << "resumed where it was paused";
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(Loopback, EnablingPlaysOnAwakeAndDisablingSilences) {
  auto clip = Tone(1.0);
  Object* o = Object::Create("Jukebox");
  // Inactive while the clip and loop are set, so the source finds them in place when it is
  // enabled. playOnAwake is left as it comes, and the check after activation relies on it being
  // on.
  o->SetActive(false);
  auto* source = o->AddComponent<AudioSource>();
  source->clip = clip.get();
  source->loop = true;
  o->SetActive(true);
  EXPECT_TRUE(source->isPlaying());
  Run(0.2);
  EXPECT_GT(Listen(out()).peak, 0.45f);

  o->SetActive(false);
  EXPECT_FALSE(source->isPlaying());
  size_t at = out().size();
  Run(0.2);
  EXPECT_EQ(Listen(out(), at + 1).start, -1.0) << "heard from an inactive object";

  source->PlayOneShot(clip.get());
  EXPECT_FALSE(source->isPlaying()) << "an inactive source refuses to play";

  // Active again, so that an enabled source is destroyed and not one already silenced by its
  // inactive object.
  o->SetActive(true);
  Destroy(o);
  world.Step();
  at = out().size();
  Run(0.2);
  EXPECT_EQ(Listen(out(), at + 1).start, -1.0) << "heard after the object was destroyed";
}

// The game asks sources whether they play; the answer must not depend on whether
// anyone can hear them.
TEST(AudioBackends, SilentAndLoopbackKeepTheSameTimeline) {
  // Runs the same 120 frames on whichever world it is given and records state and position after
  // each step. Changes are made before the step of their frame, so both backends see them at the
  // same point.
  auto script = [](World& world) {
    auto shortClip = Tone(0.3);
    auto longClip = Tone(0.7);
    auto* source = Object::Create("Speaker")->AddComponent<AudioSource>();
    source->clip = longClip.get();
    std::vector<std::pair<bool, float>> timeline;
    for (int frame = 0; frame < 120; ++frame) {
      if (frame == 0) source->PlayDelayed(0.2f);
      if (frame == 30) source->PlayOneShot(shortClip.get());
      if (frame == 40) source->pitch = 1.5f;
      if (frame == 60) source->Pause();
      if (frame == 70) source->UnPause();
      world.Step();
      timeline.emplace_back(source->isPlaying(), source->time());
    }
    return timeline;
  };
  World silentWorld{WorldConfig{}};
  silentWorld.Provide<AudioBackend>(std::make_unique<SilentAudioBackend>());
  const auto silent = script(silentWorld);

  World loopbackWorld{WorldConfig{}};
  loopbackWorld.Provide<AudioBackend>(LoopbackAudioBackend::Open(kRate));
  const auto heard = script(loopbackWorld);

  // Positions are compared exactly, with no tolerance, so the two backends must advance time by
  // the same arithmetic.
  EXPECT_EQ(silent, heard);
  // By then the long clip has played 28 frames at pitch 1 and 6 at 1.5, about 0.62 of its 0.7 s.
  // This and the last check keep two equally silent timelines from passing.
  EXPECT_TRUE(silent[45].first);
  EXPECT_FALSE(silent.back().first);
}

}  // namespace
