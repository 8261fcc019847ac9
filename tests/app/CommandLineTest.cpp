// The stackway program as scripts see it: its options, its output, its exit codes.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

#include "TestSupport.h"

namespace {

// What one run of the program left behind. The code stays -1 when the command could not be started
// or did not exit normally, a value that no test expects, so such a run cannot pass as a success.
struct Result {
  int code = -1;
  std::string out;  // stdout and stderr together
};

// Makes one shell word of any path. A single quote cannot be escaped inside single quotes, so each
// one closes the quoting, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
std::string Quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// Runs the program through the shell and waits for it to end. The arguments are pasted in as they
// are, so callers must pass paths through Quote first.
Result Stackway(const std::string& args) {
  Result r;
  std::string cmd = std::string(STACKWAY_BINARY) + " " + args + " 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf;
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
  // Reading to the end comes first: closing the pipe early could cut off a program that is still
  // writing. pclose returns a wait status, not an exit code, hence the macros below.
  int status = pclose(p);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

// Gives each test its own content and data folders, with the least content that validates: Boot at
// build index 0 and Level 1 at index 1. Tests that need faults overwrite these files or add others
// before they call Stackway.
struct CommandLine : ::testing::Test {
  EngineTest::ScratchDir content;
  EngineTest::ScratchDir data;
  void SetUp() override {
    content.Write("scenes.json", R"({"scenes": ["Boot", "Level 1"]})");
    content.Write("scenes/Boot.json", R"({"objects": [{"name": "Camera"}]})");
    content.Write("scenes/Level 1.json", R"({"objects": [{"name": "Road"}]})");
  }
  // Starts with a space so that it can be appended straight to other options.
  std::string Dirs() const { return " --content " + Quote(content.path().string()) + " --data-dir " + Quote(data.path().string()); }
};

TEST_F(CommandLine, HeadlessRunEndsWithTheOutcomeLine) {
  Result r = Stackway("--headless --frames 120" + Dirs());
  EXPECT_EQ(r.code, 0);
  // The simulated time follows from the frame count at 60 frames a second: 120 / 60 = 2.000. That
  // is why the line can be compared exactly, however long the run really takes.
  EXPECT_EQ(r.out, "outcome: running level=0 scene=Boot frames=120 seconds=2.000\n");
}

TEST_F(CommandLine, SecondsBudgetAndLevelChooseTheRun) {
  Result r = Stackway("--headless --seconds 0.5 --level 1" + Dirs());
  EXPECT_EQ(r.code, 0);
  // Half a second at 60 frames a second is 30 frames.
  EXPECT_EQ(r.out, "outcome: running level=1 scene=Level 1 frames=30 seconds=0.500\n");
}

TEST_F(CommandLine, LogTimePrefixesFrameAndSimulatedTime) {
  content.Write("scenes/Boot.json", R"({"objects": [{"name": "Camera", "components": [{"type": "NoSuchThing"}]}]})");
  content.Write("scenes/Level 1.json", R"({"objects": []})");
  Result r = Stackway("--headless --frames 5 --log-time --level 0" + Dirs());
  EXPECT_EQ(r.code, 1) << "a faulty first scene ends the run with an error";
  // The fault is met at frame 0, and the exact match also proves that no outcome line follows it.
  EXPECT_EQ(r.out, "[f=0 t=0.000] [error] scenes/Boot.json: object \"Camera\": component 0: unknown component type "
                   "\"NoSuchThing\"\n");
}

// Covers both directions between list and folder: Missing is listed without a file, Broken has a
// file but is not listed and is still checked. The 3 scenes match the files Boot, Level 1 and
// Broken.
TEST_F(CommandLine, ValidateReportsEveryFaultAndExitsNonZero) {
  content.Write("scenes.json", R"({"scenes": ["Boot", "Missing"]})");
  content.Write("scenes/Broken.json", R"({"objects": [{"name": "A", "position": "here"}]})");
  content.Write("Resources/Cars/Car.json", R"({"objects": [{"name": "Car", "components": [{"type": "Ghost"}]}]})");
  // Has no "objects", so it must add neither a prefab nor a fault to the totals.
  content.Write("Resources/Settings.json", R"({"key": "a text asset, not a prefab"})");
  Result r = Stackway("--validate" + Dirs());
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.out,
            "scenes.json: scene \"Missing\" has no file scenes/Missing.json\n"
            "Resources/Cars/Car.json: object \"Car\": component 0: unknown component type \"Ghost\"\n"
            "scenes/Broken.json: object \"A\", field \"position\": expected a list of 3 numbers, got the text \"here\"\n"
            "validation: 3 scenes, 1 prefabs, 3 faults\n");
}

TEST_F(CommandLine, ValidContentPasses) {
  Result r = Stackway("--validate" + Dirs());
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.out, "validation: 2 scenes, 0 prefabs, 0 faults\n");
}

// Separates two exit codes: 2 when the command line itself is refused, 1 when the options are well
// formed but the content cannot satisfy them.
TEST_F(CommandLine, BadOptionsAreRefusedClearly) {
  struct Case {
    std::string args;
    std::string says;
  };
  for (const Case& c : {Case{"--no-such-option", "The following argument was not expected: --no-such-option"},
                        Case{"--frames many", "--frames"}, Case{"--log-level loud", "--log-level"},
                        Case{"--content /definitely/not/here", "--content"}}) {
    Result r = Stackway(c.args);
    EXPECT_EQ(r.code, 2) << c.args;
    EXPECT_NE(r.out.find(c.says), std::string::npos) << c.args << "\n" << r.out;
  }
  Result missing = Stackway("--headless --frames 1 --level 7" + Dirs());
  EXPECT_EQ(missing.code, 1);
  EXPECT_EQ(missing.out, "[error] no scene with build index 7 (the scene list has 2)\n");
}

// Numbers are decimal and finite, and a refusal says why in plain words and digits.
TEST_F(CommandLine, NumberOptionsAreDecimalFiniteAndInRange) {
  struct Case {
    std::string args;
    std::string says;
  };
  // The upper limits are those of signed 32-bit integers for frames and level, and unsigned for
  // the seed, where -1 must be refused rather than wrap round to 4294967295. Infinity counts as
  // out of range, nan as no number.
  for (const Case& c : {
           Case{"--seconds nan", "--seconds: \"nan\" is not a number"},
           Case{"--frames nan", "--frames: \"nan\" is not a number"},
           Case{"--level nan", "--level: \"nan\" is not a number"},
           Case{"--seed nan", "--seed: \"nan\" is not a number"},
           Case{"--seconds inf", "--seconds: \"inf\" is out of range: from 0 to 1000000000"},
           Case{"--frames 0x10", "--frames: \"0x10\" is not a number"},
           Case{"--seconds 0x10", "--seconds: \"0x10\" is not a number"},
           Case{"--frames abc", "--frames: \"abc\" is not a number"},
           Case{"--level 99999999999999999999", "--level: \"99999999999999999999\" is out of range: from 0 to 2147483647"},
           Case{"--seconds 1e999", "is out of range: from 0 to 1000000000"},
           Case{"--seed -1", "--seed: \"-1\" is out of range: from 0 to 4294967295"},
           Case{"--frames -5", "--frames: \"-5\" is out of range: from 0 to 2147483647"},
       }) {
    Result r = Stackway("--headless " + c.args + Dirs());
    EXPECT_EQ(r.code, 2) << c.args;
    EXPECT_NE(r.out.find(c.says), std::string::npos) << c.args << "\n" << r.out;
  }
  // The largest seed is itself allowed. With both budgets given, the one reached first ends the
  // run: 10 frames take 0.167 seconds, well before 2.5.
  Result fine = Stackway("--headless --frames 10 --seconds 2.5 --seed 4294967295" + Dirs());
  EXPECT_EQ(fine.code, 0) << fine.out;
  EXPECT_EQ(fine.out, "outcome: running level=0 scene=Boot frames=10 seconds=0.167\n");
}

TEST_F(CommandLine, AFileGivenForTheDataFolderIsRefused) {
  content.Write("not-a-folder", "x");
  const std::string file = (content.path() / "not-a-folder").string();
  // The folders are spelled out because Dirs() would add a --data-dir of its own.
  Result r = Stackway("--headless --frames 1 --content " + Quote(content.path().string()) + " --data-dir " + Quote(file));
  EXPECT_EQ(r.code, 2) << r.out;
  EXPECT_NE(r.out.find("--data-dir: \"" + file + "\" is not a folder"), std::string::npos) << r.out;
}

TEST(CommandLineInfo, VersionAndHelp) {
  Result v = Stackway("--version");
  EXPECT_EQ(v.code, 0);
  // Searching backwards from position 0 can match only at the very start, so this is a prefix
  // test.
  EXPECT_EQ(v.out.rfind("Stackway ", 0), 0u);
  Result h = Stackway("--help");
  EXPECT_EQ(h.code, 0);
  for (const char* opt : {"--headless", "--frames", "--seconds", "--level", "--data-dir", "--content", "--seed",
                          "--log-level", "--log-time", "--validate", "--version"})
    EXPECT_NE(h.out.find(opt), std::string::npos) << opt;
}

}  // namespace
