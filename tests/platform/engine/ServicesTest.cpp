// Preferences, records, random ranges, atomic files and the application facts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "TestSupport.h"
#include "platform/engine/Application.h"
#include "platform/engine/Files.h"
#include "platform/engine/JsonUtility.h"
#include "platform/engine/Log.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/PrefsStore.h"
#include "platform/engine/Random.h"
#include "platform/engine/World.h"

using namespace Engine;

namespace records {
// Written to JSON as its number, so NewFeature appears as 1. Renumbering the values would change
// the meaning of saved text.
enum class Arm { Origin = 0, NewFeature = 1 };
struct Inner {
  int a = 1;
  std::vector<std::string> tags;
};
// The macro's list decides which members are written and in which order. Inner needs its own entry
// because Profile holds one.
STACKWAY_RECORD(Inner, a, tags)
struct Profile {
  int level = 1;
  std::string name;
  float volume = 0.1f;
  bool vip = false;
  Arm arm = Arm::Origin;
  long long firstOpen = 0;
  std::vector<int> skins;
  Inner inner;
  std::map<std::string, int> counts;
};
// A member left out of this list would not be saved, and changing the order changes the text that
// the Records tests compare.
STACKWAY_RECORD(Profile, level, name, volume, vip, arm, firstOpen, skins, inner, counts)
}  // namespace records

namespace {

TEST(Preferences, SurviveAFreshWorldAndKeepTheirKinds) {
  EngineTest::ScratchDir dir;
  {
    World world(WorldConfig{.dataDir = dir.path()});
    // The given default comes back but is not stored, as the HasKey check after it shows.
    EXPECT_EQ(PlayerPrefs::GetInt("level", 7), 7);
    EXPECT_FALSE(PlayerPrefs::HasKey("level"));
    PlayerPrefs::SetInt("level", 3);
    PlayerPrefs::SetString("name", "Ünïcode");
    PlayerPrefs::SetFloat("volume", 0.5f);
    world.Step();  // saved at the end of the frame
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "prefs.json"));
  }
  // The first World ended with the block above, so these values can only come from the file.
  World world(WorldConfig{.dataDir = dir.path()});
  EXPECT_TRUE(PlayerPrefs::HasKey("level"));
  EXPECT_EQ(PlayerPrefs::GetInt("level"), 3);
  EXPECT_EQ(PlayerPrefs::GetString("name"), "Ünïcode");
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("volume"), 0.5f);
  EXPECT_EQ(PlayerPrefs::GetInt("name", -1), -1) << "another kind answers the default";
  PlayerPrefs::DeleteKey("level");
  EXPECT_FALSE(PlayerPrefs::HasKey("level"));
}

TEST(Preferences, ChangesOfAFrameSurviveAProcessThatDiesRightAfterIt) {
  EngineTest::ScratchDir dir;
  pid_t child = fork();
  ASSERT_GE(child, 0);
  // The child must not return into the test runner, or the remaining tests would run twice. It
  // leaves through _Exit in any case that reaches the end of this block.
  if (child == 0) {
    World world(WorldConfig{.dataDir = dir.path()});
    PlayerPrefs::SetInt("level", 4);
    world.Step();
    std::_Exit(0);  // no shutdown, no destructors: only the end-of-frame save counts
  }
  int status = 0;
  waitpid(child, &status, 0);
  // A child that crashed before its save would otherwise look like a lost preference.
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  World world(WorldConfig{.dataDir = dir.path()});
  EXPECT_EQ(PlayerPrefs::GetInt("level"), 4);
}

TEST(Preferences, SavedAtQuitAndAnUnreadableFileIsSetAside) {
  EngineTest::ScratchDir dir;
  // Not valid JSON, but readable as a file: this is the case in which the old content is moved to
  // prefs.json.bad and the store starts empty.
  dir.Write("prefs.json", "{not json");
  {
    LogCapture capture;
    World world(WorldConfig{.dataDir = dir.path()});
    EXPECT_EQ(PlayerPrefs::GetInt("x", 5), 5);
    EXPECT_EQ(capture.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "prefs.json.bad"));
    PlayerPrefs::SetInt("x", 1);
    world.Shutdown();
  }
  // Compares the exact text, with its two-space indent and final newline. A missing file reads as
  // "" here and fails the comparison instead of throwing.
  EXPECT_EQ(Files::ReadAll(dir.path() / "prefs.json").value_or(""), "{\n  \"x\": 1\n}\n");
}

TEST(Preferences, AFileThatCannotBeReadIsLeftAsItIsAndTheStoreLivesInMemory) {
  EngineTest::ScratchDir dir;
  // A folder in the file's place cannot be read, whoever runs the test (root reads any plain file).
  dir.Write("prefs.json/inside", "the player's other things");
  LogCapture capture;
  {
    World world(WorldConfig{.dataDir = dir.path()});
    PlayerPrefs::SetInt("level", 6);
    // The changed value stays unsaved over thirty frames and a shutdown, and still only one error
    // may be logged, not one for each frame.
    world.StepFrames(30);
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 6);
    world.Shutdown();
  }
  ASSERT_EQ(capture.texts(LogLevel::Error).size(), 1u) << testing::PrintToString(capture.texts());
  EXPECT_NE(capture.texts(LogLevel::Error)[0].find("prefs.json: Is a directory"), std::string::npos)
      << capture.texts(LogLevel::Error)[0];
  EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "prefs.json"));
  // Setting aside is meant for content that was read and made no sense. What could not be read at
  // all keeps its name and place.
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "prefs.json.bad"));
}

TEST(Preferences, AFailedWriteWaitsForTheNextChangeOrQuitNotTheNextFrame) {
  EngineTest::ScratchDir dir;
  const std::filesystem::path file = dir.path() / "prefs.json";
  enum class Retry { NextChange, Quit };
  for (Retry retry : {Retry::NextChange, Retry::Quit}) {
    SCOPED_TRACE(static_cast<int>(retry));
    // Clears what the round before left, so that both rounds start without a file.
    std::filesystem::remove_all(file);
    World world(WorldConfig{.dataDir = dir.path()});
    PlayerPrefs::SetInt("level", 1);
    world.Step();
    std::filesystem::remove(file);
    // The folder has something in it because a rename cannot replace a folder that is not empty.
    std::filesystem::create_directories(file / "x");  // each replace fails while this stands
    PlayerPrefs::SetInt("level", 3);
    world.Step();
    EXPECT_TRUE(world.Get<PrefsStore>().saveFailing());
    std::filesystem::remove_all(file);
    // The way is clear again, but nothing has changed since the failed save, so these three frames
    // must not write.
    world.StepFrames(3);
    EXPECT_FALSE(std::filesystem::exists(file)) << "retried every frame";
    if (retry == Retry::NextChange) {
      // Changes a different key, yet the check below finds level 3: a save writes the whole store,
      // including the change that failed earlier.
      PlayerPrefs::SetInt("music", 0);
      world.Step();
    } else {
      world.Shutdown();
    }
    EXPECT_FALSE(world.Get<PrefsStore>().saveFailing());
    // A new store reads the file afresh, so this tests what is on disk and not what the running
    // World remembers.
    EXPECT_EQ(PrefsStore(file).GetInt("level", -1), 3);
  }
}

TEST(Preferences, WhileAnotherCopyHoldsTheDataFolderTheFileIsReadNotWritten) {
  EngineTest::ScratchDir dir;
  dir.Write("prefs.json", "{\"level\": 4}");
  {
    World world(WorldConfig{.dataDir = dir.path(), .playerDataReadOnly = true});
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 4);
    // The change may live in memory, but neither the end of the frame nor the shutdown may write
    // it. The file keeps its bytes, including its one-line layout.
    PlayerPrefs::SetInt("level", 9);
    world.Step();
    world.Shutdown();
  }
  EXPECT_EQ(Files::ReadAll(dir.path() / "prefs.json").value_or(""), "{\"level\": 4}");
}

TEST(Files, ReadAllReturnsEveryByteWhateverTheSize) {
  EngineTest::ScratchDir dir;
  std::string binary;
  // Since 7 and 256 share no factor, the values run through all 256 bytes before repeating: 0, 7,
  // 14 and so on.
  for (int i = 0; i < 100000; ++i) binary += static_cast<char>(i * 7 % 256);  // NULs included
  for (const std::string& bytes : {std::string(), std::string("x"), std::string(4096, 'a'), binary}) {
    SCOPED_TRACE(bytes.size());
    ASSERT_TRUE(Files::WriteAtomic(dir.path() / "f", bytes));
    std::optional<std::string> read = Files::ReadAll(dir.path() / "f");
    ASSERT_TRUE(read.has_value());
    // Compared inside EXPECT_TRUE so that a failure does not print 100000 bytes of binary.
    EXPECT_TRUE(*read == bytes);
  }
  EXPECT_FALSE(Files::ReadAll(dir.path()));  // a folder is no file
}

TEST(Files, WriteAtomicReplacesWholeAndLeavesNoTemporary) {
  EngineTest::ScratchDir dir;
  auto file = dir.path() / "a" / "b.txt";
  // The folder "a" does not exist yet, so WriteAtomic has to create it.
  ASSERT_TRUE(Files::WriteAtomic(file, "first"));
  ASSERT_TRUE(Files::WriteAtomic(file, "second"));
  EXPECT_EQ(Files::ReadAll(file).value(), "second");
  ASSERT_TRUE(Files::AppendAtomic(file, "+more"));
  EXPECT_EQ(Files::ReadAll(file).value(), "second+more");
  size_t entries = 0;
  for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(dir.path() / "a")) ++entries;
  // Only b.txt may be there after two writes and an append; a temporary left behind would raise
  // the count.
  EXPECT_EQ(entries, 1u);
  EXPECT_FALSE(Files::ReadAll(dir.path() / "missing"));
  LogCapture capture;
  // The parent of this path is a plain file, so no folder can be made there. The failure is
  // returned as false and logged once.
  EXPECT_FALSE(Files::WriteAtomic(file / "under-a-file", "x"));
  EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
}

TEST(Files, AGoodWriteRemovesTheTemporariesOfWritersThatDied) {
  EngineTest::ScratchDir dir;
  const auto file = dir.path() / "save.dat";
  // A pid that is surely gone: a child that has exited and been reaped.
  const pid_t dead = ::fork();
  if (dead == 0) ::_exit(0);
  ASSERT_GT(dead, 0);
  ::waitpid(dead, nullptr, 0);
  const std::string died = "save.dat.tmp-" + std::to_string(dead);
  // The parent process is still running, so its number stands for a writer that may be in the
  // middle of its work.
  const std::string alive = "save.dat.tmp-" + std::to_string(::getppid());
  // Only the first may go. The second belongs to a living process, the third does not end in a
  // process number, and the fourth is a temporary of some other file.
  for (const std::string& name : {died, alive, std::string("save.dat.tmp-x1"), std::string("other.tmp-1")})
    std::ofstream(dir.path() / name) << "cut short";
  ASSERT_TRUE(Files::WriteAtomic(file, "whole"));
  EXPECT_FALSE(std::filesystem::exists(dir.path() / died));
  for (const char* kept : {"save.dat.tmp-x1", "other.tmp-1"}) EXPECT_TRUE(std::filesystem::exists(dir.path() / kept)) << kept;
  EXPECT_TRUE(std::filesystem::exists(dir.path() / alive));
  EXPECT_EQ(Files::ReadAll(file).value(), "whole");
}

TEST(Records, CompactInDeclarationOrderAndRoundTrip) {
  records::Profile p;
  p.name = "Zoë";
  p.skins = {2, 5};
  p.arm = records::Arm::NewFeature;
  // Too large for 32 bits, so it shows that the long long member is not narrowed on the way out or
  // back.
  p.firstOpen = 1700000000123;
  p.counts = {{"b", 2}};
  std::string text = JsonUtility::ToJson(p);
  // The float 0.1f has to appear as 0.1 and not as the longer value it has as a double. Empty
  // lists are written out too.
  EXPECT_EQ(text,
            "{\"level\":1,\"name\":\"Zoë\",\"volume\":0.1,\"vip\":false,\"arm\":1,\"firstOpen\":1700000000123,"
            "\"skins\":[2,5],\"inner\":{\"a\":1,\"tags\":[]},\"counts\":{\"b\":2}}");
  auto back = JsonUtility::FromJson<records::Profile>(text);
  ASSERT_TRUE(back);
  // Profile has no comparison of its own, so the two records are compared through their text.
  EXPECT_EQ(JsonUtility::ToJson(*back), text);
}

TEST(Records, MissingMembersKeepDefaultsAndBadTextChangesNothing) {
  // The unknown member is skipped, and inner, though present, lacks "a", so defaults have to hold
  // inside nested records as well.
  auto r = JsonUtility::FromJson<records::Profile>("{\"name\":\"x\",\"unknown\":[1,2],\"inner\":{\"tags\":[\"t\"]}}");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->level, 1);
  EXPECT_EQ(r->name, "x");
  EXPECT_EQ(r->inner.a, 1);
  EXPECT_EQ(r->inner.tags, std::vector<std::string>{"t"});
  records::Profile keep;
  keep.level = 9;
  // Whole numbers that do not fit their member are refused, never wrapped.
  for (const char* bad : {"", "{", "[1]", "{\"level\":\"high\"}", "{\"level\":1.5}", "{\"skins\":[\"a\"]}",
                          "{\"level\":5000000000}", "{\"level\":-2147483649}", "{\"level\":1e28}",
                          "{\"level\":12222222222222222222222222250}", "{\"firstOpen\":9223372036854775808}",
                          "{\"firstOpen\":9.3e18}"}) {
    EXPECT_FALSE(JsonUtility::FromJson<records::Profile>(bad)) << bad;
    // The same text is tried over an existing record. A refusal must leave it untouched, so level
    // is still 9 after each one.
    EXPECT_FALSE(JsonUtility::FromJsonOverwrite(bad, keep)) << bad;
    EXPECT_EQ(keep.level, 9);
  }
}

TEST(Records, WholeNumbersReadToTheEndsOfTheirRange) {
  // Takes the lowest int and the highest long long exactly. 7.0 is accepted for an int because it
  // is whole, while 1.5 is refused in the test above.
  auto r = JsonUtility::FromJson<records::Profile>(
      "{\"level\":-2147483648,\"firstOpen\":9223372036854775807,\"skins\":[7.0,2147483647]}");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->level, std::numeric_limits<int>::min());
  EXPECT_EQ(r->firstOpen, std::numeric_limits<long long>::max());
  EXPECT_EQ(r->skins, (std::vector<int>{7, std::numeric_limits<int>::max()}));
}

TEST(RandomRanges, IntegerExcludesTheTopFloatIncludesBothEndsAndSeedsRepeat) {
  World world(WorldConfig{.seed = 42});
  std::vector<int> first;
  bool sawTop = false, sawBottom = false;
  for (int i = 0; i < 2000; ++i) {
    int v = Random::Range(0, 3);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 3);
    // For Range(0, 3) the highest possible value is 2. In 2000 draws both ends are all but certain
    // to turn up.
    sawTop |= v == 2;
    sawBottom |= v == 0;
    if (i < 10) first.push_back(v);
    // Draws from the same generator as the integers, so the repeat below has to make this call too
    // or its integers would come from other places in the sequence.
    float f = Random::Range(1.0f, 2.0f);
    ASSERT_GE(f, 1.0f);
    ASSERT_LE(f, 2.0f);
  }
  EXPECT_TRUE(sawTop && sawBottom);
  // An empty range gives its lower bound instead of failing.
  EXPECT_EQ(Random::Range(5, 5), 5);
  // The same seed as in the WorldConfig, so it must lead back to the start of the sequence.
  Random::InitState(42);
  std::vector<int> again;
  for (int i = 0; i < 10; ++i) {
    again.push_back(Random::Range(0, 3));
    Random::Range(1.0f, 2.0f);
  }
  EXPECT_EQ(first, again);
}

TEST(ApplicationFacts, NameVersionQuitAndOutcome) {
  World world;
  EXPECT_EQ(Application::productName(), "Stackway");
  EXPECT_FALSE(Application::version().empty());
  EXPECT_TRUE(Application::isPlaying());
  EXPECT_EQ(Application::outcome(), RunOutcome::Running);
  Application::ReportOutcome(RunOutcome::Failure);
  // Comes second and must change nothing: once an outcome is reported, it stands.
  Application::ReportOutcome(RunOutcome::Success);
  EXPECT_EQ(Application::outcome(), RunOutcome::Failure) << "the first panel decides";
  // Only asks for the end: the World notes the request, and the code that drives the frames has to
  // look at it.
  Application::Quit();
  EXPECT_TRUE(world.quitRequested());
}

}  // namespace
