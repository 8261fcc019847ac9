// The program as a player's machine gets it: installed under a prefix, moved
// elsewhere, and started from there with no source tree in sight.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "tests/reliability/Process.h"

namespace {

namespace fs = std::filesystem;
using Reliability::ProcessResult;
using Reliability::Quote;
using Reliability::Shell;

// Installs the build afresh for each test, moves the result and runs the program from its new
// place. Everything, including the data folders the runs are given, lives under one temporary root
// that TearDown deletes.
class InstallTest : public testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's folders.
    root = fs::temp_directory_path() / ("stackway-install-" + std::to_string(::getpid()));
    // Clears what an interrupted run with the same id may have left.
    fs::remove_all(root);
    const ProcessResult install = Shell(Quote(STACKWAY_CMAKE) + " --install " + Quote(STACKWAY_BUILD_DIR) + " --prefix " +
                              Quote((root / "stage").string()));
    // A fatal failure here makes the framework skip the test body, so no test runs against a
    // half-made install.
    ASSERT_EQ(install.code, 0) << install.out;
    // Wherever it is installed: move the whole prefix after installing it.
    fs::rename(root / "stage", root / "moved");
    prefix = root / "moved";
  }
  void TearDown() override { fs::remove_all(root); }

  ProcessResult Stackway(const std::string& args) const {
    // Only the program's path is quoted here; callers quote the paths inside their arguments.
    return Shell(Quote((prefix / "bin" / "stackway").string()) + " " + args);
  }

  fs::path root, prefix;
};

TEST_F(InstallTest, TheInstalledProgramStartsFromWhereverItWasMoved) {
  for (const char* file : {"bin/stackway", "lib/stackway/stackway-live.so", "share/stackway/content/scenes.json", "share/stackway/content/settings.json",
                           "share/applications/stackway.desktop", "share/icons/hicolor/256x256/apps/stackway.png",
                           "share/icons/hicolor/48x48/apps/stackway.png"})
    EXPECT_TRUE(fs::is_regular_file(prefix / file)) << file;
  std::ifstream icon(prefix / "share/icons/hicolor/256x256/apps/stackway.png", std::ios::binary);
  // Starts as zero bytes, so a missing or short icon fails the comparison with the PNG signature.
  std::string magic(8, '\0');
  icon.read(magic.data(), 8);
  EXPECT_EQ(magic, "\x89PNG\r\n\x1a\n");
  std::ifstream desktop(prefix / "share/applications/stackway.desktop");
  const std::string entry{std::istreambuf_iterator<char>(desktop), std::istreambuf_iterator<char>()};
  // The newlines on both sides make these whole-line matches: Exec has to be the bare command,
  // with no folder from the build or the install prefix.
  for (const char* line : {"[Desktop Entry]\n", "\nType=Application\n", "\nExec=stackway\n", "\nIcon=stackway\n"})
    EXPECT_NE(entry.find(line), std::string::npos) << line;

  const ProcessResult version = Stackway("--version");
  EXPECT_EQ(version.code, 0);
  EXPECT_EQ(version.out.rfind("Stackway ", 0), 0u) << version.out;

  const ProcessResult valid = Stackway("--validate");
  EXPECT_EQ(valid.code, 0) << valid.out;
  // The leading blank matters: without it "10 faults" would match as well.
  EXPECT_NE(valid.out.find(" 0 faults"), std::string::npos) << valid.out;

  const ProcessResult run = Stackway("--headless --frames 30 --data-dir " + Quote((root / "data").string()));
  EXPECT_EQ(run.code, 0) << run.out;
  EXPECT_NE(run.out.find("outcome: running level="), std::string::npos) << run.out;

  // A picture comes from the installed live module.
  const fs::path shot = root / "shot.png";
  const ProcessResult picture =
      Stackway("--headless --frames 3 --screenshot " + Quote(shot.string()) + " --data-dir " + Quote((root / "data").string()));
  // A machine with no display cannot make the picture, so the check is passed over there; another
  // failure still shows in the exit code.
  if (picture.out.find("no display to draw on") == std::string::npos) {
    EXPECT_EQ(picture.code, 0) << picture.out;
    EXPECT_TRUE(fs::is_regular_file(shot)) << picture.out;
  }

  // It read the installed content, not the source tree's: a fault put only
  // into the installed copy is the one it reports.
  std::ofstream(prefix / "share/stackway/content/scenes/Only Installed.json") << "{\"objects\": [";
  // The same content had 0 faults above, so the unclosed scene just written is what turns the exit
  // code to 1.
  const ProcessResult broken = Stackway("--validate");
  EXPECT_EQ(broken.code, 1);
  EXPECT_NE(broken.out.find("Only Installed.json"), std::string::npos) << broken.out;
}

// Only drawing needs the live module: a plain headless run must still succeed, while a window or a
// screenshot is refused.
TEST_F(InstallTest, WithoutItsLiveModuleItRunsHeadlessAndRefusesAWindowByName) {
  fs::remove(prefix / "lib/stackway/stackway-live.so");
  const std::string data = " --data-dir " + Quote((root / "data").string());
  const ProcessResult headless = Stackway("--headless --frames 30" + data);
  EXPECT_EQ(headless.code, 0) << headless.out;
  EXPECT_NE(headless.out.find("outcome: running level="), std::string::npos) << headless.out;

  // One command line asks for a window, the other for a screenshot, which needs the module even
  // with --headless.
  for (const std::string& args : {std::string("--frames 3"), "--headless --frames 3 --screenshot " +
                                                                  Quote((root / "shot.png").string())}) {
    const ProcessResult refused = Stackway(args + data);
    EXPECT_EQ(refused.code, 2) << args << "\n" << refused.out;
    EXPECT_NE(refused.out.find("cannot load the live module"), std::string::npos) << refused.out;
    // The message must give the full path under the moved prefix, which shows that the module is
    // looked for beside the program and not where it was first installed.
    EXPECT_NE(refused.out.find((prefix / "lib/stackway/stackway-live.so").string()), std::string::npos) << refused.out;
    // A refused start must not report an outcome as though the game had run.
    EXPECT_EQ(refused.out.find("outcome:"), std::string::npos) << refused.out;
  }
}

}  // namespace
