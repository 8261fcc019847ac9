// Reading files from outside: only plain files, never past a bound, never
// waiting on a FIFO or a device.
#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

#include "TestSupport.h"
#include "platform/engine/Files.h"

namespace {

namespace fs = std::filesystem;
using Engine::FileRead;
using Engine::Files;

TEST(PlainFileRead, RefusesAtOnceWhatIsNoPlainFileOrTooLarge) {
  EngineTest::ScratchDir dir;
  dir.Write("plain.json", "{\"a\": 1}");
  // Twice the 1024 bytes allowed below, so this plain file has to be refused for its size alone.
  dir.Write("large.json", std::string(2048, 'x'));
  // Opening a FIFO that has no writer normally blocks the reader, so a reader that opened it
  // without care would hang this test instead of failing it.
  ASSERT_EQ(::mkfifo((dir.path() / "fifo.json").c_str(), 0600), 0);
  fs::create_directories(dir.path() / "folder.json");
  fs::create_symlink(dir.path() / "plain.json", dir.path() / "link-to-plain.json");
  fs::create_symlink(dir.path() / "fifo.json", dir.path() / "link-to-fifo.json");
  // The device never reaches an end, so reading until the end would never finish.
  fs::create_symlink("/dev/zero", dir.path() / "link-to-zero.json");
  fs::create_symlink(dir.path() / "nowhere.json", dir.path() / "dangling.json");

  struct Row {
    const char* file;
    const char* text;   // what is read, or nullptr for a refusal
    const char* error;  // the refusal's reason
    // True where nothing is there to read, as opposed to something refused. The dangling link
    // counts as missing because links are followed to their target.
    bool missing;
  };
  for (const Row& r : {
           Row{"plain.json", "{\"a\": 1}", "", false},
           Row{"link-to-plain.json", "{\"a\": 1}", "", false},
           Row{"fifo.json", nullptr, "not a plain file (a FIFO)", false},
           Row{"link-to-fifo.json", nullptr, "not a plain file (a FIFO)", false},
           Row{"link-to-zero.json", nullptr, "not a plain file (a character device)", false},
           Row{"folder.json", nullptr, "not a plain file (a folder)", false},
           Row{"large.json", nullptr, "larger than the 1 KB allowed for level data", false},
           Row{"missing.json", nullptr, "No such file or directory", true},
           Row{"dangling.json", nullptr, "No such file or directory", true},
       }) {
    SCOPED_TRACE(r.file);
    // The bound is in bytes, 1024 being the "1 KB" of the message. The last argument only names
    // the data in the refusal text.
    const FileRead read = Files::ReadPlain(dir.path() / r.file, 1024, "level data");
    if (r.text) {
      ASSERT_TRUE(read.ok()) << read.reason;
      EXPECT_EQ(read.bytes, r.text);
    } else {
      EXPECT_FALSE(read.ok());
      EXPECT_EQ(read.reason, r.error);
      EXPECT_EQ((read.status == Engine::FileRead::Status::Missing), r.missing);
      // Refusal puts the path as asked for in front of the reason, so for a link the message names
      // the link and not its target.
      EXPECT_EQ(Files::Refusal(dir.path() / r.file, read), (dir.path() / r.file).string() + ": " + r.error);
    }
  }
}

TEST(PlainFileRead, AFileExactlyAtTheBoundIsReadWhole) {
  EngineTest::ScratchDir dir;
  // Filled with NUL bytes, so treating the content as a C string would come back empty. The bound
  // is inclusive: 1024 of 1024 bytes pass.
  const std::string bytes(1024, '\0');
  dir.Write("edge.bin", bytes);
  const FileRead read = Files::ReadPlain(dir.path() / "edge.bin", 1024, "level data");
  ASSERT_TRUE(read.ok()) << read.reason;
  EXPECT_EQ(read.bytes, bytes);
}

}  // namespace
