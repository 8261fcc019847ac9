// The framework's flow from the command line: the boot steps in order, and
// what the stand-ins were sent in the data folder's event logs.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>

#include "TestSupport.h"

namespace {

struct ProgramRun {
  int code = -1;
  std::string out;  // stdout and stderr together
};

// Runs the binary through a shell, so args reach it as shell text: callers put single quotes
// around each path to keep spaces together. The code stays -1 when the pipe cannot be opened,
// which no test accepts as an exit code.
ProgramRun Stackway(const std::string& args) {
  ProgramRun r;
  FILE* p = popen((std::string(STACKWAY_BINARY) + " " + args + " 2>&1").c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf;
  // The output is read to its end before pclose, since a child with a full pipe would block and
  // never exit. The buffer is not null-terminated, so each append takes the count that fread
  // returned.
  for (size_t n; (n = fread(buf.data(), 1, buf.size(), p)) > 0;) r.out.append(buf.data(), n);
  const int status = pclose(p);
  // The status from pclose packs the exit code with other flags, and WEXITSTATUS has a meaning
  // only after a normal exit; an end by a signal is reported as -1.
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

const std::string kBootContent = std::string(STACKWAY_TEST_FIXTURES) + "/framework-boot";

TEST(FrameworkFlow, LogsTheBootStepsInOrderAndRecordsWhatWasSent) {
  EngineTest::ScratchDir data;
  data.Write("remote_config.json", R"({"interstitial_capping_time": "30"})");
  ProgramRun r = Stackway("--flow framework --headless --seconds 2 --content '" + kBootContent + "' --data-dir '" +
                   data.path().string() + "'");
  EXPECT_EQ(r.code, 0) << r.out;
  const char* steps[] = {"[info] Boot: checking the analytics SDK\n",
                         "[info] Boot: analytics ready; starting the remote configuration and attribution\n",
                         "[info] Boot: remote configuration read\n", "[info] Boot: advertising initialised\n",
                         "[info] Boot: complete\n", "outcome: running level=0 scene=GameManager"};
  size_t at = 0;
  // Each search starts where the previous step was found, so a step logged before its predecessor
  // counts as missing even though its text is in the output.
  for (const char* step : steps) {
    const size_t found = r.out.find(step, at);
    // This must be an ASSERT: going on would set the next search to start at npos, and every later
    // step would fail as well.
    ASSERT_NE(found, std::string::npos) << step << " missing or out of order in\n" << r.out;
    at = found;
  }
  // A log passes as soon as it can be opened; its contents are not looked at.
  for (const char* log : {"analytics", "game_analytics", "attribution", "ads", "social"}) {
    std::ifstream in(data.path() / "events" / (std::string(log) + ".jsonl"));
    EXPECT_TRUE(in.good()) << log;
  }
}

TEST(FrameworkFlow, IsRefusedForContentWithoutTheBootScene) {
  EngineTest::ScratchDir content;
  // The one scene listed also has its file, so the content is consistent in itself and lacks just
  // the GameManager scene that the message must name.
  content.Write("scenes.json", R"({"scenes": ["Level 1"]})");
  content.Write("scenes/Level 1.json", R"({"objects": []})");
  ProgramRun r = Stackway("--flow framework --headless --frames 1 --content '" + content.path().string() + "'");
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.out.find("scenes/GameManager.json"), std::string::npos) << r.out;
}

TEST(FrameworkFlow, TheLevelOptionIsTheProfilesLevel) {
  EngineTest::ScratchDir data;
  const std::string dirs = " --content '" + kBootContent + "' --data-dir '" + data.path().string() + "'";
  // Level 0 is refused with exit 2, the same code as for unusable content, so the message is
  // checked too.
  ProgramRun refused = Stackway("--flow framework --headless --frames 1 --level 0" + dirs);
  EXPECT_EQ(refused.code, 2);
  EXPECT_NE(refused.out.find("profile's level"), std::string::npos) << refused.out;
  ProgramRun r = Stackway("--flow framework --headless --frames 3 --level 7" + dirs);
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_TRUE(std::filesystem::exists(data.path() / "save.dat")) << "the profile was saved with its new level";
}

// A level the framework flow cannot build ends the run with exit 1 and a line
// saying what is wrong; the outcome line stays the last line.
TEST(FrameworkFlow, ALevelThatCannotBeBuiltEndsWithExitOneAndSaysWhy) {
  EngineTest::ScratchDir content, data;
  // The test works on a copy because it deletes a level file, and the other tests read the same
  // shared content folder.
  std::filesystem::copy(STACKWAY_TEST_CONTENT, content.path(), std::filesystem::copy_options::recursive |
                                                                  std::filesystem::copy_options::overwrite_existing);
  std::filesystem::remove(content.path() / "Resources/Levels/2 - Orchard Road.json");
  ProgramRun r = Stackway("--flow framework --headless --seconds 4 --level 2 --content '" + content.path().string() +
                          "' --data-dir '" + data.path().string() + "'");
  EXPECT_EQ(r.code, 1) << r.out;
  EXPECT_NE(r.out.find("[error] Gameplay: no level resource at 'Levels/2 - Orchard Road': no prefab \"Levels/2 - "
                       "Orchard Road\" under Resources/\n"),
            std::string::npos)
      << r.out;
  // The search starts at the second last character to pass over the final newline. For "a\nb\n",
  // of size 4, it starts at 2 and finds the newline at 1, so the last line begins at 2. With a
  // single line rfind gives npos, and npos + 1 wraps to 0, the start of the text.
  const std::size_t last = r.out.rfind("\n", r.out.size() - 2);
  EXPECT_EQ(r.out.compare(last + 1, 9, "outcome: "), 0) << r.out;
}

// The shipped framework flow names the profile's level and the level built for
// it, as the game's flow names its scene; the secondary button restarts that
// level inside the gameplay scene rather than asking for a scene of the list.
TEST(FrameworkFlow, TheOutcomeNamesTheLevelPlayedAndTheSecondaryButtonRestartsIt) {
  EngineTest::ScratchDir data;
  data.Write("input.json", R"({"events": [{"at": 3, "tap": "mouse1"}]})");
  ProgramRun r = Stackway("--flow framework --headless --level 5 --seconds 5 --content '" +
                          std::string(STACKWAY_TEST_CONTENT) + "' --input '" + (data.path() / "input.json").string() +
                          "' --data-dir '" + data.path().string() + "'");
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_EQ(r.out.find("no scene with build index"), std::string::npos) << r.out;
  // The expected text stops at "frames=", which leaves the number of frames open.
  EXPECT_NE(r.out.find("outcome: running level=5 scene=5 - Market Crossing frames="), std::string::npos) << r.out;
}

TEST(FrameworkFlow, TheGamesClipPlayerSurvivesLevelLoadsWithoutAWarning) {
  EngineTest::ScratchDir data;
  ProgramRun r = Stackway("--flow framework --headless --seconds 8 --level 1 --content '" +
                          std::string(STACKWAY_TEST_CONTENT) + "' --data-dir '" + data.path().string() + "'");
  EXPECT_EQ(r.code, 0) << r.out;
  // A missing warning says something only about a run that got through, which is why the exit code
  // is checked first.
  EXPECT_EQ(r.out.find("only works for root objects"), std::string::npos) << r.out;
}

}  // namespace
