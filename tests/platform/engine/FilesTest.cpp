// Reading says why it failed, writing names the true reason, and a file that
// keeps failing to write costs a few log lines, not one a frame.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/engine/ReportPace.h"
#include "tests/platform/engine/TestSupport.h"

namespace {

using Engine::FileRead;
using Engine::Files;

// Runs Files against real files in a scratch folder and ReportPace against times given by hand.
// The file tests compare the returned status or reason with an exact text, then look in a
// LogCapture, made before the calls it watches, for the matching line. How often a lasting fault
// is logged is checked twice: through 200 real failing writes, and directly on ReportPace, where
// time is an argument and no minute has to pass. The after-write hook is static state of Files, so
// the test that sets it also clears it.
TEST(Files, ReadTellsMissingFromUnreadable) {
  EngineTest::ScratchDir dir;
  dir.Write("plain.json", "{}");
  std::filesystem::create_directories(dir.path() / "folder.json");
  ASSERT_EQ(::mkfifo((dir.path() / "fifo.json").c_str(), 0644), 0);
  // A link is followed to its target, so it gives the folder's reason and not one about links.
  std::filesystem::create_directory_symlink(dir.path() / "folder.json", dir.path() / "link.json");
  struct Case {
    const char* name;
    FileRead::Status status;
    // Missing carries no reason. A path that runs through a plain file, as plain.json/below does,
    // counts as Missing too.
    const char* reason;
  } cases[] = {
      {"plain.json", FileRead::Status::Read, ""},
      {"absent.json", FileRead::Status::Missing, ""},
      {"folder.json", FileRead::Status::Unreadable, "Is a directory"},
      {"link.json", FileRead::Status::Unreadable, "Is a directory"},
      // Refused at once: a read would wait for a writer that never comes.
      {"fifo.json", FileRead::Status::Unreadable, "not a plain file"},
      {"plain.json/below", FileRead::Status::Missing, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FileRead read = Files::Read(dir.path() / c.name);
    EXPECT_EQ(read.status, c.status);
    EXPECT_EQ(read.reason, c.reason);
  }
  EXPECT_EQ(Files::Read(dir.path() / "plain.json").bytes, "{}");
}

TEST(Files, AFolderThatCannotBeMadeIsReportedWithItsOwnReason) {
  // Nothing may create a folder here, not even root: the reason is that, not
  // that the file's folder is missing.
  const std::filesystem::path file = "/sys/stackway-no-such-place/prefs.json";
  Engine::LogCapture log;
  Engine::FileWrite write = Files::WriteAtomic(file, "{}");
  EXPECT_FALSE(write.ok());
  // The system's exact text may differ between machines, so only the misleading one is ruled out,
  // and the log must repeat whatever came back.
  EXPECT_NE(write.reason, "No such file or directory");
  EXPECT_TRUE(log.Contains("cannot write " + file.string() + ": " + write.reason)) << write.reason;
}

TEST(Files, AFileThatKeepsFailingIsReportedOnceThenOnceWhenWrittenAgain) {
  EngineTest::ScratchDir dir;
  dir.Write("blocker", "a file where the folder should be");
  const std::filesystem::path file = dir.path() / "blocker" / "save.dat";
  Engine::LogCapture log;
  for (int frame = 0; frame < 200; ++frame) EXPECT_FALSE(Files::WriteAtomic(file, "x").ok());
  EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u);
  EXPECT_TRUE(log.Contains("cannot write " + file.string() + ": Not a directory"));

  // With the plain file gone, the next write has to make a folder named blocker itself before it
  // can place save.dat.
  std::filesystem::remove(dir.path() / "blocker");
  EXPECT_TRUE(Files::WriteAtomic(file, "x").ok());
  EXPECT_TRUE(Files::WriteAtomic(file, "y").ok());
  // The exact list shows that the first success after the failures is told and the second is not.
  EXPECT_EQ(log.texts(Engine::LogLevel::Info), std::vector<std::string>{file.string() + " written again"});
}

TEST(Files, TheAfterWriteHookHearsEachReplacedFile) {
  EngineTest::ScratchDir dir;
  std::vector<std::filesystem::path> heard;
  Files::SetAfterWriteHook([&](const std::filesystem::path& p) { heard.push_back(p); });
  EXPECT_TRUE(Files::WriteAtomic(dir.path() / "a.json", "1").ok());
  EXPECT_FALSE(Files::WriteAtomic(dir.path() / "a.json" / "b.json", "2").ok());
  // The hook holds a reference to heard, so it must be gone before this test returns.
  Files::SetAfterWriteHook({});
  EXPECT_EQ(heard, std::vector<std::filesystem::path>{dir.path() / "a.json"});
}

TEST(Files, AnAppendNeverReplacesALogItCannotReadWhole) {
  EngineTest::ScratchDir dir;
  ASSERT_EQ(::mkfifo((dir.path() / "fifo.jsonl").c_str(), 0644), 0);
  // Sparse: a log one byte short of the bound costs no disk.
  dir.Write("full.jsonl", "");
  // The append adds 3 bytes, so the log would end 2 bytes past the bound.
  std::filesystem::resize_file(dir.path() / "full.jsonl", Engine::ReadBound::kAppendLog - 1);
  struct Case {
    const char* name;
    bool appended;
    const char* reason;
  } cases[] = {
      {"new.jsonl", true, ""},
      {"fifo.jsonl", false, "not a plain file (a FIFO)"},
      {"full.jsonl", false, "it would pass the 16 MB allowed for a log"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path file = dir.path() / c.name;
    Engine::LogCapture log;
    Engine::FileWrite write = Files::AppendAtomic(file, "{}\n");
    EXPECT_EQ(write.ok(), c.appended);
    EXPECT_EQ(write.reason, c.reason);
    if (c.appended) continue;
    EXPECT_TRUE(log.Contains("cannot append to " + file.string() + ": " + c.reason));
  }
  EXPECT_EQ(Files::Read(dir.path() / "new.jsonl").bytes, "{}\n");
  EXPECT_TRUE(std::filesystem::is_fifo(dir.path() / "fifo.jsonl"));
  // A refused append leaves the size as it was, without even a part of the new line.
  EXPECT_EQ(std::filesystem::file_size(dir.path() / "full.jsonl"), Engine::ReadBound::kAppendLog - 1);
}

TEST(ReportPace, TellsAFaultOnceAMinuteANewReasonAtOnceAndTheEndOnce) {
  Engine::ReportPace pace;
  struct Step {
    double at;
    const char* reason;  // nullptr: a success
    bool told;
  } steps[] = {
      {0, "No space left on device", true},     {0.016, "No space left on device", false},
      {59.9, "No space left on device", false}, {60.0, "No space left on device", true},
      {61, "Permission denied", true},          {62, "Permission denied", false},
      {63, nullptr, true},                      {64, nullptr, false},
      {65, "Permission denied", true},
  };
  // One pace takes the steps in order, so each answer depends on those before. At 59.9 the line
  // told at 0 still holds the fault back, and at 60.0 a full minute has passed. At 65 an old
  // reason is told at once, because the success at 63 ended that fault.
  for (const Step& s : steps) {
    SCOPED_TRACE(s.at);
    EXPECT_EQ(s.reason ? pace.Failure(s.at, s.reason) : pace.Success(), s.told);
  }
}

}  // namespace
