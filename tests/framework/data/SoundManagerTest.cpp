#include "framework/data/SoundManager.h"

#include <gtest/gtest.h>

#include <memory>

#include "framework/data/Preference.h"
#include "platform/audio/AudioData.h"
#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "tests/framework/data/DataWorld.h"

namespace {

using Kestrane::Preference;
using Kestrane::SoundManager;

// Makes a silent clip whose sample count sets its length: 0.25 s at a frequency of 8000 gives 2000
// samples. The lengths matter because the tests wait for clips to end.
std::unique_ptr<Engine::AudioClip> Clip(const std::string& name, float seconds) {
  auto data = std::make_shared<Engine::AudioData>();
  data->frequency = 8000;
  data->samples.assign(static_cast<std::size_t>(seconds * 8000), 0.0f);
  return std::make_unique<Engine::AudioClip>(name, data);
}

// A sound manager placed in the scene with three clips, as scene data would set it up.
class SoundManagerTest : public DataTest::DataWorld {
 protected:
  void SetUp() override {
    DataWorld::SetUp();
    Open();
    object = Engine::Object::Create("Sound");
    object->SetActive(false);  // the clips are set before its creation code runs
    SoundManager* manager = object->AddComponent<SoundManager>();
    for (auto* c : {click.get(), theme.get(), boss.get()}) manager->clips.emplace_back(c);
    object->SetActive(true);
  }
  // The tests count on the order of this list: index 0 is the effects player, 1 the music player,
  // and the pool for pitched effects starts at 2.
  std::vector<Engine::AudioSource*> Players() const { return object->GetComponents<Engine::AudioSource>(); }
  Engine::AudioSource* Music() const { return Players().at(1); }

  std::unique_ptr<Engine::AudioClip> click = Clip("click", 0.25f), theme = Clip("theme", 0.5f),
                                     boss = Clip("boss", 0.5f);
  Engine::Object* object = nullptr;
};

TEST_F(SoundManagerTest, PitchedEffectsGrowThePoolToTheOverlapAndReuseReturnedPlayersInOrder) {
  ASSERT_EQ(Players().size(), 2u);  // effects and music players
  SoundManager::PlaySfx("click", 1.5f);
  SoundManager::PlaySfx("click", 2.0f);
  SoundManager::PlaySfx("click", 0.8f);
  const std::vector<Engine::AudioSource*> players = Players();
  ASSERT_EQ(players.size(), 5u);
  EXPECT_EQ(players[2]->pitch, 1.5f);
  EXPECT_EQ(players[4]->pitch, 0.8f);

  // The 0.25 s clip lasts 0.125 s at pitch 2, 0.167 s at 1.5 and 0.31 s at 0.8:
  // the players come back in the order their sounds end.
  world->StepSeconds(0.5);
  SoundManager::PlaySfx("click", 1.25f);
  EXPECT_EQ(Players().size(), 5u);      // no new player
  EXPECT_EQ(players[3]->pitch, 1.25f);  // the first one returned
  SoundManager::PlaySfx("click", 0.75f);
  EXPECT_EQ(players[2]->pitch, 0.75f);
}

// A slowed effect sounds longer than its clip: its player is not handed out
// again until it has ended.
TEST_F(SoundManagerTest, APlayerBelowPitchOneReturnsWhenItsSoundHasEnded) {
  SoundManager::PlaySfx("click", 0.5f);  // 0.25 s clip, 0.5 s of sound
  Engine::AudioSource* slow = Players().at(2);
  world->StepSeconds(0.35);
  ASSERT_TRUE(slow->isPlaying());
  SoundManager::PlaySfx("click", 1.0f);
  ASSERT_EQ(Players().size(), 4u) << "a second player, the slowed one still sounds";
  EXPECT_EQ(slow->pitch, 0.5f);
  world->StepSeconds(0.4);
  ASSERT_FALSE(slow->isPlaying());
  SoundManager::PlaySfx("click", 2.0f);
  EXPECT_EQ(Players().size(), 4u);
  EXPECT_EQ(slow->pitch, 2.0f) << "back in the idle list once it ended";
}

TEST_F(SoundManagerTest, WithEffectsOffNeitherEffectOperationPlaysOrTakesAPlayer) {
  Preference::Get()->SetSfxOn(false);
  SoundManager::PlaySfx("click");
  SoundManager::PlaySfx("click", 2.0f);
  // The pitched call would have added a third player, so the count shows that the option is
  // checked before a player is taken.
  EXPECT_EQ(Players().size(), 2u);
  EXPECT_FALSE(Players()[0]->isPlaying());
  Preference::Get()->SetSfxOn(true);
  SoundManager::PlaySfx("click");
  SoundManager::PlaySfx("nothing");  // unknown: nothing
  EXPECT_TRUE(Players()[0]->isPlaying());
}

TEST_F(SoundManagerTest, TheCurrentMusicIsNotRestartedUntilStopped) {
  SoundManager::PlayMusic("theme", false, 0.0f);
  EXPECT_TRUE(SoundManager::IsMusicPlaying("theme"));
  EXPECT_TRUE(Music()->isPlaying());
  world->StepSeconds(1.0);  // the clip ran out
  ASSERT_FALSE(Music()->isPlaying());
  SoundManager::PlayMusic("theme", false, 0.0f);  // still current: nothing
  EXPECT_FALSE(Music()->isPlaying());

  SoundManager::PlayMusic("unknown", true, 0.0f);  // no such clip: the current key stays
  // True although the player has been silent since its clip ran out: the answer follows the
  // current key, not the state of the player.
  EXPECT_TRUE(SoundManager::IsMusicPlaying("theme"));

  SoundManager::ResumeMusic();  // a current key whose player is silent starts again
  EXPECT_TRUE(Music()->isPlaying());

  SoundManager::StopMusic();
  EXPECT_FALSE(Music()->isPlaying());
  // The empty name is asked for as well, so that a cleared key does not count as music with an
  // empty name.
  for (const char* name : {"theme", "boss", ""}) EXPECT_FALSE(SoundManager::IsMusicPlaying(name)) << name;
  SoundManager::PlayMusic("theme", true, 0.0f);
  EXPECT_TRUE(Music()->isPlaying());
  EXPECT_TRUE(Music()->loop);
}

TEST_F(SoundManagerTest, MusicOffBlocksStartingButDoesNotStopWhatPlays) {
  SoundManager::PlayMusic("theme", true, 0.0f);
  Preference::Get()->SetMusicOn(false);
  EXPECT_TRUE(Music()->isPlaying());
  SoundManager::PlayMusic("boss", true, 0.0f);
  EXPECT_TRUE(SoundManager::IsMusicPlaying("theme"));
  // Stopping clears the current key. The refusal that follows is then due to the option, and not
  // to "theme" still being the current music.
  SoundManager::StopMusic();
  SoundManager::PlayMusic("theme", true, 0.0f);
  EXPECT_FALSE(Music()->isPlaying());
}

TEST_F(SoundManagerTest, TwoClipsWithOneNameAreAnErrorAtCreation) {
  auto again = Clip("click", 0.1f);
  Engine::LogCapture log;
  Engine::Object* other = Engine::Object::Create("Sound 2");
  other->SetActive(false);
  SoundManager* manager = other->AddComponent<SoundManager>();
  for (auto* c : {click.get(), again.get(), theme.get()}) manager->clips.emplace_back(c);
  // Activation runs the creation code, so the repeated name "click" is met here, while the capture
  // is already counting.
  other->SetActive(true);
  EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u);
}

}  // namespace
