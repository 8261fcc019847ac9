// Clips as assets: found by name through the resource loader and by level data,
// cached per world, and refused with a message when the file is not a sound.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "platform/engine/Resources.h"
#include "platform/engine/World.h"

namespace {

using namespace Engine;

TEST(AudioClip, LoadsByNameFromTheContentsAudioFolder) {
  World world{WorldConfig{.contentDir = STACKWAY_TEST_CONTENT}};
  AudioClip* coins = Resources::Load<AudioClip>("coins");
  ASSERT_NE(coins, nullptr);
  EXPECT_EQ(coins->name(), "coins");
  EXPECT_EQ(coins->channels(), 1);
  EXPECT_EQ(coins->frequency(), 22050);
  EXPECT_NEAR(coins->length(), static_cast<float>(coins->samples()) / 22050.0f, 1e-6f);
  // Comparing pointers shows the cache at work: the second load hands back the same clip, so it is
  // not the caller's to delete.
  EXPECT_EQ(Resources::Load<AudioClip>("coins"), coins) << "loaded twice";

  // Capturing starts after the loads that succeed, so the single warning counted belongs to the
  // missing clip.
  LogCapture log;
  EXPECT_EQ(Resources::Load<AudioClip>("applause"), nullptr);
  ASSERT_EQ(log.Count(LogLevel::Warning), 1u);
  EXPECT_NE(log.lines()[0].text.find("applause"), std::string::npos) << log.lines()[0].text;
}

TEST(AudioClip, LevelDataGivesASourceItsClipAndSettings) {
  World world{WorldConfig{.contentDir = STACKWAY_TEST_CONTENT}};
  ASSERT_TRUE(world.LoadSceneFromJson(R"({"objects": [
    {"name": "Music", "components": [
      {"type": "Engine::AudioSource",
       "fields": {"clip": {"asset": "music"}, "volume": 0.4, "pitch": 1.5, "loop": true, "playOnAwake": true}}]}]})"));
  world.Step();
  Object* music = Object::Find("Music");
  ASSERT_NE(music, nullptr);
  auto* source = music->GetComponent<AudioSource>();
  ASSERT_NE(source, nullptr);
  ASSERT_TRUE(source->clip);
  EXPECT_EQ(source->clip->name(), "music");
  EXPECT_FLOAT_EQ(source->volume, 0.4f);
  EXPECT_FLOAT_EQ(source->pitch, 1.5f);
  EXPECT_TRUE(source->loop);
  EXPECT_TRUE(source->isPlaying()) << "plays on awake";
}

TEST(AudioClip, ASceneNamingABrokenSoundFailsNamingTheFile) {
  // The process id keeps test runs going on at the same time out of each other's folders.
  const auto dir = std::filesystem::temp_directory_path() / ("stackway-clips-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "audio");
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // scene asks for it.
  std::ofstream(dir / "audio" / "broken.wav") << "not a sound";
  {
    // The inner scope ends the world and the log capture before the folder is removed.
    World world{WorldConfig{.contentDir = dir}};
    LogCapture log;
    EXPECT_FALSE(world.LoadSceneFromJson(R"({"objects": [
      {"name": "Speaker", "components": [{"type": "Engine::AudioSource", "fields": {"clip": {"asset": "broken"}}}]}]})"));
    bool named = false;
    // The scene says only "broken", so finding "broken.wav" shows that the message gives the file
    // and not just the asset's name. It may stand in any line, as other messages can be logged
    // around it.
    for (const LogLine& line : log.lines()) named = named || line.text.find("broken.wav") != std::string::npos;
    EXPECT_TRUE(named) << "no message names the file";
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
