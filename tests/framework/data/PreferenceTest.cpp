/*
 * Checks that the sound, music and vibration options start as on, go to the PlayerPrefs store as 1
 * or 0 and come back after a restart. A restart is a Step followed by a second Open on the same
 * data folder.
 */
#include "framework/data/Preference.h"

#include <gtest/gtest.h>

#include "platform/engine/PlayerPrefs.h"
#include "tests/framework/data/DataWorld.h"

namespace {

using Kestrane::Preference;

class PreferenceTest : public DataTest::DataWorld {};

TEST_F(PreferenceTest, AFirstStartHasEveryOptionOn) {
  Open();
  Preference* p = Preference::Get();
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(p->SfxOn());
  EXPECT_TRUE(p->MusicOn());
  EXPECT_TRUE(p->VibrationOn());
}

TEST_F(PreferenceTest, OptionsSurviveARestart) {
  Engine::World& w = Open();
  Preference::Get()->SetMusicOn(false);
  Preference::Get()->SetVibrationOn(false);
  Preference::Get()->SetVibrationOn(true);
  w.Step();
  Open();  // a fresh process on the same data folder
  EXPECT_FALSE(Preference::Get()->MusicOn());
  EXPECT_TRUE(Preference::Get()->VibrationOn());
  EXPECT_TRUE(Preference::Get()->SfxOn());
}

TEST_F(PreferenceTest, StoredNumbersAboveZeroReadAsOn) {
  Engine::World& w = Open();
  // Written straight to the store because the setters produce just 1 and 0. Of these numbers only
  // 5 is above zero, so only the sound option reads as on.
  Engine::PlayerPrefs::SetInt("Sfx", 5);
  Engine::PlayerPrefs::SetInt("Music", -1);
  Engine::PlayerPrefs::SetInt("Vibration", 0);
  w.Step();
  Open();
  EXPECT_TRUE(Preference::Get()->SfxOn());
  EXPECT_FALSE(Preference::Get()->MusicOn());
  EXPECT_FALSE(Preference::Get()->VibrationOn());
}

TEST_F(PreferenceTest, EverySetWritesTheStoreAsOneOrZero) {
  Open();
  Preference::Get()->SetSfxOn(true);  // unchanged, still written
  // The fallback of -7 is neither of the two written values, so a missing key cannot pass for a
  // stored one.
  EXPECT_EQ(Engine::PlayerPrefs::GetInt("Sfx", -7), 1);
  Preference::Get()->SetSfxOn(false);
  EXPECT_EQ(Engine::PlayerPrefs::GetInt("Sfx", -7), 0);
}

}  // namespace
