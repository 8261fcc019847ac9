/*
 * Checks what the static Profile interface keeps in memory and what reaches save.dat. A typical
 * test plants an encrypted record, opens a world, makes changes, steps a frame and decrypts the
 * file again, because setters change only memory and the write comes with a frame step or at
 * shutdown. The profile loads at its first use, so tests that need a settled file touch
 * Profile::Get() and step once before taking their baseline. Later tests make loading or writing
 * fail, and the last two work without a data folder.
 */
#include "framework/data/Profile.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>

#include "framework/core/EventManager.h"
#include "framework/data/Security.h"
#include "platform/engine/Log.h"
#include "tests/framework/data/DataWorld.h"

namespace {

using Kestrane::Profile;
using Kestrane::Security;

// Has to match the pass phrase the opened world reads from its settings, or the helpers below and
// the profile could not read each other's files.
constexpr const char* kPass = "Velo7305";

class ProfileTest : public DataTest::DataWorld {
 protected:
  /// The record in the save file, decrypted; empty when there is no file.
  std::string SavedJson() {
    const auto text = ReadData("save.dat");
    if (!text) return {};
    auto json = Security::Decrypt(*text, kPass);
    // A file that exists but does not decrypt gives a marker instead of an empty string, so a
    // failed comparison tells it apart from a missing file.
    return json ? json.value() : "<undecryptable>";
  }
  // Encryption uses a new salt and IV each time, so the same record never gives predictable bytes.
  // Tests that later compare bytes read the file back right after this call.
  void WriteSave(const std::string& json) { WriteData("save.dat", Security::Encrypt(json, kPass).value()); }
};

TEST_F(ProfileTest, FirstStartMakesTheStartingProfileAndSavesItAfterOneFrame) {
  Engine::World& w = Open();
  // The stored form has whole seconds only, so a time taken at 10:00:00.7 comes back as 10:00:00.
  // The second of slack keeps that from looking earlier than the start of the test.
  const auto before = std::chrono::system_clock::now() - std::chrono::seconds(1);
  EXPECT_EQ(Profile::Level(), 1);
  EXPECT_EQ(Profile::CoinAmount(), 0);
  EXPECT_EQ(Profile::PlayCount(), 0);
  ASSERT_NE(Profile::Skins(), nullptr);
  EXPECT_EQ(*Profile::Skins(), std::vector<std::string>{"Boy"});
  EXPECT_EQ(Profile::Get()->CurrentSkin(), "Boy");
  const auto first = Profile::FirstOpenTime();
  EXPECT_GE(first, before);
  EXPECT_LE(first, std::chrono::system_clock::now());
  // The reads above created the profile in memory; the file appears only with the step below.
  EXPECT_FALSE(ReadData("save.dat"));

  w.Step();
  const std::string firstTime = Profile::FormatTime(first);
  // The whole text is compared, so field order and spacing count too. The current skin is stored
  // as an index into the skin list, although CurrentSkin() answers with the name.
  EXPECT_EQ(SavedJson(), "{\"nCoins\":0,\"level\":1,\"playCount\":0,\"firstTime\":\"" + firstTime +
                             "\",\"skins\":[\"Boy\"],\"currentSkin\":0}");
  EXPECT_EQ(DataFiles(), std::vector<std::string>{"save.dat"});  // no temporary file left behind
}

TEST_F(ProfileTest, AStoredLevelZeroAndEmptySkinListAreMendedAndSavedAgain) {
  // Three fields break their rules here: level 0 is below the minimum of 1, the skin list is
  // empty, and index 5 points past its end. Coins, play count and first time must come through the
  // repair unchanged.
  WriteSave(R"({"nCoins":40,"level":0,"playCount":3,"firstTime":"12/18/2023 09:41:07","skins":[],"currentSkin":5})");
  Engine::World& w = Open();
  EXPECT_EQ(Profile::Level(), 1);
  EXPECT_EQ(*Profile::Skins(), std::vector<std::string>{"Boy"});
  EXPECT_EQ(Profile::CurrentSkinIndex(), 0);
  // No setter was called, so this write can come only from the repair done while loading.
  w.Step();
  EXPECT_EQ(SavedJson(),
            R"({"nCoins":40,"level":1,"playCount":3,"firstTime":"12/18/2023 09:41:07","skins":["Boy"],"currentSkin":0})");
}

TEST_F(ProfileTest, ASaveFromAnotherInstallationLoadsUnchanged) {
  // Binary mode keeps each byte as it is, which the final comparison with the file depends on.
  std::ifstream in(std::string(STACKWAY_TEST_FIXTURES) + "/data/foreign-save.dat", std::ios::binary);
  std::stringstream foreign;
  foreign << in.rdbuf();
  WriteData("save.dat", foreign.str());

  Engine::World& w = Open();
  EXPECT_EQ(Profile::CoinAmount(), 1250);
  EXPECT_EQ(Profile::Level(), 7);
  EXPECT_EQ(Profile::PlayCount(), 19);
  EXPECT_EQ(*Profile::Skins(), (std::vector<std::string>{"Boy", "Zo\xC3\xAB", "\xE6\x97\xA5\xE6\x9C\xAC"}));
  EXPECT_EQ(Profile::Get()->CurrentSkin(), "Zo\xC3\xAB");
  EXPECT_EQ(Profile::FormatTime(Profile::FirstOpenTime()), "12/18/2023 09:41:07");
  w.Step();
  // A rewrite of the very same record would get a new salt and IV, so equal bytes prove that no
  // write took place.
  EXPECT_EQ(ReadData("save.dat"), foreign.str());  // nothing to mend, so nothing written
}

TEST_F(ProfileTest, SettersStoreTheirRulesAndSeveralInOneFrameWriteOnce) {
  Engine::World& w = Open();
  ASSERT_NE(Profile::Get(), nullptr);  // the first use loads (and here creates) the profile
  w.Step();
  ASSERT_TRUE(ReadData("save.dat"));
  // Anything below 1 is stored as 1, and values from 1 up are kept. The last entry leaves level
  // 37, which the search in the saved record relies on.
  const struct {
    int asked, stored;
  } levels[] = {{0, 1}, {-4, 1}, {1, 1}, {2, 2}, {37, 37}};
  for (auto [asked, stored] : levels) {
    Profile::SetLevel(asked);
    EXPECT_EQ(Profile::Level(), stored) << asked;
  }
  Profile::SetCoinAmount(-25);  // not clamped
  Profile::SetPlayCount(9);
  // Taken after all the setters but before the step, so it still holds the old file.
  const std::string before = *ReadData("save.dat");
  w.Step();
  const std::string after = *ReadData("save.dat");
  EXPECT_NE(after, before);
  EXPECT_NE(SavedJson().find(R"("nCoins":-25,"level":37,"playCount":9)"), std::string::npos) << SavedJson();
  w.Step();
  EXPECT_EQ(*ReadData("save.dat"), after);  // one write for the frame's changes, none after
}

TEST_F(ProfileTest, CoinChangesAnnounceAndVipAnnouncesOnlyRealChanges) {
  Engine::World& w = Open();
  std::vector<Kestrane::EventType> heard;
  // The handlers are turned into plain function pointers by the unary plus, which works only for
  // lambdas without captures. A static pointer is how they reach the local list.
  static std::vector<Kestrane::EventType>* sink;
  sink = &heard;
  using Kestrane::EventAction;
  Kestrane::EventManager::Subscribe(Kestrane::EventType::CoinAmountChanged, EventAction::Of(+[](const EventAction::Data&) {
    sink->push_back(Kestrane::EventType::CoinAmountChanged);
  }));
  Kestrane::EventManager::Subscribe(Kestrane::EventType::VipChanged, EventAction::Of(+[](const EventAction::Data&) {
    sink->push_back(Kestrane::EventType::VipChanged);
  }));
  Profile::SetCoinAmount(-3);
  Profile::SetVip(false);  // already false: nothing
  Profile::SetVip(true);
  Profile::SetVip(true);   // unchanged: nothing
  // Leaves a few frames for announcements that arrive after the setter has returned. Two entries
  // are expected: one for the coins and one for the single SetVip call out of three that flips the
  // flag.
  w.StepFrames(4);
  EXPECT_EQ(heard, (std::vector<Kestrane::EventType>{Kestrane::EventType::CoinAmountChanged,
                                                      Kestrane::EventType::VipChanged}));
  EXPECT_TRUE(Profile::Vip());
  // Searching for "ip" catches both "vip" and "Vip", and none of the record's own keys contains
  // these letters.
  EXPECT_EQ(SavedJson().find("ip"), std::string::npos);  // the VIP flag is never saved
}

TEST_F(ProfileTest, SkinOperationsIgnoreWhatIsNotThere) {
  Engine::World& w = Open();
  ASSERT_NE(Profile::Get(), nullptr);
  w.Step();
  ASSERT_TRUE(ReadData("save.dat"));
  // The new profile has been written by now, so a difference from these bytes means that one of
  // the calls below caused another write.
  const std::string saved = *ReadData("save.dat");

  Profile::UnlockSkin("Boy");  // already unlocked: nothing, not even a write
  Profile::UnlockSkin("");
  // With one skin the only valid index is 0, so 1 is the first value past the end and -1 the first
  // below it.
  Profile::SetCurrentSkinIndex(1);   // the number of skins
  Profile::SetCurrentSkinIndex(-1);
  Profile::Get()->SetCurrentSkin("Nobody");
  w.Step();
  EXPECT_EQ(*ReadData("save.dat"), saved);
  EXPECT_EQ(Profile::CurrentSkinIndex(), 0);

  Profile::UnlockSkin("Zo\xC3\xAB");  // a new one becomes the one in use
  EXPECT_EQ(*Profile::Skins(), (std::vector<std::string>{"Boy", "Zo\xC3\xAB"}));
  EXPECT_EQ(Profile::CurrentSkinIndex(), 1);
  // Selecting by name and by index must lead to the same state: "Boy" is index 0, and index 1
  // below is the skin just unlocked.
  Profile::Get()->SetCurrentSkin("Boy");
  EXPECT_EQ(Profile::CurrentSkinIndex(), 0);
  Profile::SetCurrentSkinIndex(1);
  EXPECT_EQ(Profile::Get()->CurrentSkin(), "Zo\xC3\xAB");
  w.Step();
  // The name is expected as plain UTF-8 in the record, not as an escape sequence.
  EXPECT_NE(SavedJson().find(R"("skins":["Boy","Zoë"],"currentSkin":1)"), std::string::npos) << SavedJson();
}

TEST_F(ProfileTest, AnEmptyFirstTimeGivesTheTimeOfEachCall) {
  WriteSave(R"({"nCoins":0,"level":2,"playCount":0,"firstTime":"","skins":["Boy"],"currentSkin":0})");
  Open();
  // Without a stored time each call reads the clock anew, so code that needs one fixed value has
  // to keep the first answer.
  const auto a = Profile::FirstOpenTime();
  const auto b = Profile::FirstOpenTime();
  EXPECT_NE(a, b);
}

TEST_F(ProfileTest, ChangesSurviveARestart) {
  Engine::World& w = Open();
  Profile::SetLevel(5);
  Profile::UnlockSkin("Racer");
  w.Step();
  // Opens a second world on the same folder, so the values below come from save.dat and not from
  // memory.
  Open();
  EXPECT_EQ(Profile::Level(), 5);
  EXPECT_EQ(Profile::Get()->CurrentSkin(), "Racer");
}

TEST_F(ProfileTest, AnUnreadableSaveIsKeptAsideBeforeTheFreshProfileIsWritten) {
  // Each case fails at a later stage of loading: decoding, decryption, then the shape of the
  // record. A wrong pass phrase may by chance, about once in 256 runs, decrypt to some text; that
  // text is no record either, so the outcome stays the same.
  const struct {
    const char* what;
    std::string text;
  } cases[] = {
      {"not Base64", "this is not a save"},
      {"another pass phrase", Security::Encrypt(R"({"level":9})", "another").value()},
      {"not a record", Security::Encrypt("[1,2,3]", kPass).value()},
  };
  for (const auto& c : cases) {
    // The file count below is exact, so files set aside by the previous case have to go first.
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    WriteData("save.dat", c.text);
    Engine::LogCapture log;
    Engine::World& w = Open();
    EXPECT_EQ(Profile::Level(), 1) << c.what;
    w.Step();
    const std::vector<std::string> files = DataFiles();
    // An assertion, because both entries are indexed next. The fixed positions rely on save.dat
    // being listed before the longer name that starts with it.
    ASSERT_EQ(files.size(), 2u) << c.what;
    EXPECT_EQ(files[0], "save.dat");
    // Searching backwards from position 0 can match only at the start, so this tests the prefix
    // and leaves the rest of the name open.
    EXPECT_EQ(files[1].rfind("save.dat.unreadable-", 0), 0u) << files[1];
    EXPECT_EQ(ReadData(files[1]), c.text) << c.what;  // the old progress, byte for byte
    EXPECT_NE(SavedJson().find(R"("level":1)"), std::string::npos) << c.what;
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1u) << c.what;
  }
}

TEST_F(ProfileTest, WithoutAPassPhraseTheSaveFileIsNeverTouched) {
  WriteSave(R"({"nCoins":0,"level":4,"playCount":0,"firstTime":"","skins":["Boy"],"currentSkin":0})");
  const std::string saved = *ReadData("save.dat");
  // The pass phrase comes from this file. Without it the profile can neither read the old save nor
  // encrypt a new one, and must not take the save for a damaged one.
  std::filesystem::remove(contentDir / "settings.json");
  Engine::LogCapture log;
  Engine::World& w = Open();
  Profile::SetLevel(8);
  EXPECT_EQ(Profile::Level(), 8);  // the game goes on in memory
  w.Step();
  EXPECT_EQ(*ReadData("save.dat"), saved);
  EXPECT_EQ(DataFiles(), std::vector<std::string>{"save.dat"});
  EXPECT_GE(log.Count(Engine::LogLevel::Error), 1u);
}

TEST_F(ProfileTest, NullSkinsOrFirstTimeAreMendedAndTheRestKept) {
  // A null field is mended on its own and does not make the record unreadable: null skins become
  // the starting list, and a null first time becomes an empty one.
  const struct {
    const char* record;
    std::vector<std::string> skins;
    std::string firstTime;
  } cases[] = {
      {R"({"nCoins":70,"level":6,"playCount":9,"firstTime":"12/18/2023 09:41:07","skins":null,"currentSkin":0})",
       {"Boy"}, "12/18/2023 09:41:07"},
      {R"({"nCoins":70,"level":6,"playCount":9,"firstTime":null,"skins":["Boy","Racer"],"currentSkin":1})",
       {"Boy", "Racer"}, ""},
      {R"({"nCoins":70,"level":6,"playCount":9,"firstTime":null,"skins":null,"currentSkin":0})", {"Boy"}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.record);
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    WriteSave(c.record);
    Engine::World& w = Open();
    EXPECT_EQ(Profile::CoinAmount(), 70);
    EXPECT_EQ(Profile::Level(), 6);
    EXPECT_EQ(Profile::PlayCount(), 9);
    EXPECT_EQ(*Profile::Skins(), c.skins);
    // With an empty first time FirstOpenTime() answers with the present moment, so there is no
    // fixed text to compare.
    if (!c.firstTime.empty()) {
      EXPECT_EQ(Profile::FormatTime(Profile::FirstOpenTime()), c.firstTime);
    }
    w.Step();
    EXPECT_EQ(DataFiles(), std::vector<std::string>{"save.dat"});  // nothing set aside
    // Loads the mended file once more to show that the repair itself wrote a readable record.
    Open();
    EXPECT_EQ(Profile::Level(), 6);
  }
}

TEST_F(ProfileTest, ASaveThatCannotBeReadIsLeftAsItIsAndPlayGoesOnInMemory) {
  // A folder in the file's place cannot be read, whoever runs the test (root reads any plain file).
  std::filesystem::create_directories(dataDir / "save.dat");
  // The temporary stream closes at the end of the statement, so the content is on disk before the
  // world opens.
  std::ofstream(dataDir / "save.dat" / "inside") << "the player's other things";
  Engine::LogCapture log;
  Engine::World& w = Open();
  ASSERT_NE(Profile::Get(), nullptr);
  ASSERT_EQ(log.texts(Engine::LogLevel::Error).size(), 1u);
  EXPECT_NE(log.texts(Engine::LogLevel::Error)[0].find("not a plain file (a folder)"), std::string::npos)
      << log.texts(Engine::LogLevel::Error)[0];
  Profile::SetLevel(5);
  // Gives a delayed write the time to run. The error count at the end is still one, so neither
  // this wait nor the shutdown reported a second failure.
  w.StepSeconds(12);
  EXPECT_EQ(Profile::Level(), 5);
  w.Shutdown();
  EXPECT_TRUE(std::filesystem::is_directory(dataDir / "save.dat"));
  EXPECT_EQ(DataFiles(), std::vector<std::string>{"save.dat"});  // not set aside, nothing written beside it
  EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u);
}

TEST_F(ProfileTest, AnEmptyPassPhraseCountsAsNoneAndLeavesTheSaveAlone) {
  WriteSave(R"({"nCoins":0,"level":4,"playCount":0,"firstTime":"","skins":["Boy"],"currentSkin":0})");
  const std::string saved = *ReadData("save.dat");
  WriteContent("settings.json", R"({"Passphase": ""})");
  Engine::World& w = Open();
  Profile::SetLevel(8);
  w.Step();
  EXPECT_EQ(Profile::Level(), 8);
  // Quitting also writes pending changes, so the file is compared only after the shutdown.
  w.Shutdown();
  EXPECT_EQ(*ReadData("save.dat"), saved);
  EXPECT_EQ(DataFiles(), std::vector<std::string>{"save.dat"});
}

TEST_F(ProfileTest, AFailedSaveIsTriedAgainWithTheNextChangeAfterAPauseAndAtQuit) {
  // A folder where the file goes makes each replace fail until it is gone.
  auto block = [&] {
    std::filesystem::remove_all(dataDir / "save.dat");
    // The inner folder keeps the blocking folder from being empty, so it cannot simply be
    // replaced.
    std::filesystem::create_directories(dataDir / "save.dat" / "x");
  };
  auto unblock = [&] { std::filesystem::remove_all(dataDir / "save.dat"); };
  // The three events that may start a new attempt after a failed write; each gets its own run from
  // an empty folder.
  enum class Retry { NextChange, Pause, Quit };
  for (Retry retry : {Retry::NextChange, Retry::Pause, Retry::Quit}) {
    SCOPED_TRACE(static_cast<int>(retry));
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    Engine::World& w = Open();
    ASSERT_NE(Profile::Get(), nullptr);
    // The first save has to succeed before the block goes up, so that the failure belongs to the
    // level change alone.
    w.Step();
    block();
    Profile::SetLevel(3);
    w.Step();
    EXPECT_TRUE(Profile::SaveFailing());
    unblock();
    // The way is free again, yet this step must not write: a failed save waits for one of the
    // three events.
    w.Step();
    EXPECT_FALSE(ReadData("save.dat")) << "retried at once, not after a pause";
    switch (retry) {
      case Retry::NextChange:
        // A different field is changed on purpose. The write carries the whole record, so the
        // level from the failed save must arrive with it.
        Profile::SetPlayCount(2);
        w.Step();
        break;
      case Retry::Pause:
        // The extra half second puts the wait clearly past the pause, whatever part of it the
        // frame steps have used.
        w.StepSeconds(Profile::RetrySeconds + 0.5f);
        break;
      case Retry::Quit:
        w.Shutdown();
        break;
    }
    // In the Quit run this is asked after the shutdown, so the flag must still be readable then.
    EXPECT_FALSE(Profile::SaveFailing());
    EXPECT_NE(SavedJson().find(R"("level":3)"), std::string::npos) << SavedJson();
  }
}

TEST_F(ProfileTest, AChangeOfTheLastFrameIsWrittenAtQuit) {
  Engine::World& w = Open();
  w.Step();
  Profile::SetLevel(7);  // after the profile's update of the last frame
  // No step follows the change, so the shutdown is the only chance to write it.
  w.Shutdown();
  EXPECT_NE(SavedJson().find(R"("level":7)"), std::string::npos) << SavedJson();
}

TEST_F(ProfileTest, WhileAnotherCopyHoldsTheDataFolderNothingIsWritten) {
  WriteSave(R"({"nCoins":0,"level":4,"playCount":0,"firstTime":"","skins":["Boy"],"currentSkin":0})");
  const std::string saved = *ReadData("save.dat");
  // Built by hand instead of with Open(), to set the read-only flag. The flag stops writes,
  // including the one at quit, but not loading.
  Engine::World w(Engine::WorldConfig{.contentDir = contentDir, .dataDir = dataDir, .seed = 1,
                                      .playerDataReadOnly = true});
  EXPECT_EQ(Profile::Level(), 4);  // read all the same
  Profile::SetLevel(9);
  w.Step();
  w.Shutdown();
  EXPECT_EQ(*ReadData("save.dat"), saved);
  EXPECT_EQ(DataFiles(), std::vector<std::string>{"save.dat"});
}

TEST(ProfileWithoutDataFolder, LivesInMemoryAndWritesNothing) {
  // A world that keeps nothing on disk must not write "/save.dat" at the root.
  Engine::World w(Engine::WorldConfig{.contentDir = STACKWAY_TEST_CONTENT});
  // Without a data folder the path is empty, and the profile treats that as a normal state: it
  // logs neither a warning nor an error.
  EXPECT_EQ(Profile::SavePath(), "");
  Engine::LogCapture log;
  Profile::SetLevel(4);
  w.Step();
  EXPECT_EQ(Profile::Level(), 4);
  EXPECT_EQ(log.Count(Engine::LogLevel::Warning) + log.Count(Engine::LogLevel::Error), 0u);
}

TEST(ProfileTime, ParsesTheWrittenFormAndRefusesNonsense) {
  const auto t = Profile::ParseTime("12/18/2023 09:41:07");
  ASSERT_TRUE(t);
  EXPECT_EQ(Profile::FormatTime(*t), "12/18/2023 09:41:07");
  // Month, day and hour may come without a leading zero and the ISO order is read as well, but
  // output always has the padded form.
  EXPECT_EQ(Profile::FormatTime(*Profile::ParseTime("1/2/2024 9:05:00")), "01/02/2024 09:05:00");
  EXPECT_EQ(Profile::FormatTime(*Profile::ParseTime("2024-01-02T09:05:00")), "01/02/2024 09:05:00");
  // Covers impossible dates and hours as well as text after a valid time. The years 0023 and 9999
  // are well formed but refused; a 64-bit count of nanoseconds from 1970 reaches only from about
  // 1677 to 2262.
  for (const char* bad : {"", "yesterday", "13/01/2024 00:00:00", "02/30/2024 10:00:00", "01/01/2024 24:00:00",
                          "01/01/2024 10:00:00 extra",
                          "12/18/0023 09:41:07", "12/18/9999 09:41:07"})
    EXPECT_FALSE(Profile::ParseTime(bad)) << bad;
}

}  // namespace
