// The program's --input, --screenshot and --frame-times options, as scripts use them.
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <string>
#include <sys/wait.h>

#include "TestSupport.h"

namespace {

// A code of -1 stands for a program that did not start or did not exit normally.
struct Result {
  int code = -1;
  std::string out;  // stdout and stderr together
};

Result Stackway(const std::string& args) {
  Result r;
  const std::string cmd = std::string(STACKWAY_BINARY) + " " + args + " 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf;
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
  // Comes after the output has been read to its end; waiting earlier could hang on a full pipe.
  const int status = pclose(p);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

// Gives each test its own small scene with a camera, a light and an orange box. The screenshot
// test relies on the box's colour and on where the camera stands.
struct PictureAndInput : ::testing::Test {
  EngineTest::ScratchDir content;
  EngineTest::ScratchDir data;
  void SetUp() override {
    content.Write("scenes.json", R"({"scenes": ["Road"]})");
    content.Write("scenes/Road.json", R"({"objects": [
      {"name": "Camera", "position": [0, 2, -6], "components": [{"type": "Engine::Camera"}]},
      {"name": "Sun", "rotation": [50, -30, 0], "components": [{"type": "Engine::Light"}]},
      {"name": "Box", "components": [{"type": "Engine::MeshRenderer", "fields": {"color": [1, 0.5, 0, 1]}}]}]})");
  }
  std::string Dirs() const {
    return " --content '" + content.path().string() + "' --data-dir '" + data.path().string() + "'";
  }
};

TEST_F(PictureAndInput, AMalformedTimelineIsRefusedNamingTheEvent) {
  data.Write("bad.json", R"({"events": [{"at": 0.5, "down": "mouse0"}, {"at": 1, "down": "mouse9"}]})");
  const Result r = Stackway("--headless --frames 5 --input '" + (data.path() / "bad.json").string() + "'" + Dirs());
  EXPECT_EQ(r.code, 2);
  // Events are counted from 1 in the message, so the faulty second entry is event 2.
  EXPECT_NE(r.out.find("event 2"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("unknown control \"mouse9\""), std::string::npos) << r.out;
  // Without an outcome line, the run ended before reporting any result.
  EXPECT_EQ(r.out.find("outcome:"), std::string::npos);
}

TEST_F(PictureAndInput, AGoodTimelineDrivesAHeadlessRun) {
  // Ten frames at 60 per second last about 0.167 seconds, so a tap at 0.05 falls inside the run.
  data.Write("good.json", R"({"events": [{"at": 0.05, "tap": "mouse0", "x": 10, "y": 10}]})");
  const Result r = Stackway("--headless --frames 10 --input '" + (data.path() / "good.json").string() + "'" + Dirs());
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find("outcome: running"), std::string::npos) << r.out;
}

TEST_F(PictureAndInput, ScreenshotIsSavedWhenTheRunEnds) {
  const auto png = data.path() / "end.png";
  const Result r = Stackway("--headless --frames 3 --screenshot '" + png.string() + "'" + Dirs());
  // Checked before the exit code, so a machine without a display skips the test instead of failing
  // it.
  if (r.out.find("no display to draw on") != std::string::npos) GTEST_SKIP() << "no display";
  EXPECT_EQ(r.code, 0) << r.out;
  std::ifstream in(png, std::ios::binary);
  // The first 24 bytes of a PNG hold its signature, the header chunk's length and type, then width
  // and height in four bytes each.
  std::string head(24, '\0');
  ASSERT_TRUE(in.read(head.data(), 24)) << r.out;
  EXPECT_EQ(head.substr(1, 3), "PNG");
  // 540 x 960, big-endian in the header.
  EXPECT_EQ(static_cast<unsigned char>(head[18]) * 256 + static_cast<unsigned char>(head[19]), 540);
  // The two low bytes are enough for these sizes: 3 * 256 + 192 is 960, as 2 * 256 + 28 is 540 for
  // the width.
  EXPECT_EQ(static_cast<unsigned char>(head[22]) * 256 + static_cast<unsigned char>(head[23]), 960);

  // The orange box in front of the camera is in the picture: the window's
  // renderer, loaded as a module, draws the program's own scene.
  int width = 0, height = 0, channels = 0;
  // Asking for 3 channels fixes the pixel stride at 3 bytes, whether or not the file has alpha.
  unsigned char* pixels = stbi_load(png.c_str(), &width, &height, &channels, 3);
  ASSERT_NE(pixels, nullptr) << stbi_failure_reason();
  // Column 270 is the middle of 540, and row 780 lies well below the middle of 960. The camera
  // stands 2 units up with no tilt given, so the box appears low in the picture.
  const unsigned char* centre = pixels + (static_cast<size_t>(780) * width + 270) * 3;
  // The limits are loose because lighting shades the box; full red and no blue in its colour keep
  // them far apart.
  EXPECT_GT(centre[0], 150) << "red";
  EXPECT_LT(centre[2], 60) << "blue";
  stbi_image_free(pixels);
}

TEST_F(PictureAndInput, AFileIntoAMissingFolderIsRefused) {
  for (const char* option : {"--screenshot", "--frame-times"}) {
    const Result r = Stackway(std::string("--headless --frames 1 ") + option + " /nonexistent-folder/x" + Dirs());
    EXPECT_EQ(r.code, 2) << option;
    EXPECT_NE(r.out.find(std::string(option) + " /nonexistent-folder/x: the folder"), std::string::npos) << r.out;
  }
}

// A window without a refresh to wait for (a virtual display has none) is
// paced at the display's rate, 60 a second when it is not known, and each
// shown frame's times are written.
TEST_F(PictureAndInput, AWindowRunIsPacedAndWritesEachFramesTimes) {
  const auto times = data.path() / "frames.txt";
  const Result r = Stackway("--frames 13 --audio silent --frame-times '" + times.string() + "'" + Dirs());
  if (r.out.find("cannot open the window") != std::string::npos) GTEST_SKIP() << "no display";
  ASSERT_EQ(r.code, 0) << r.out;
  std::ifstream in(times);
  std::string header;
  std::getline(in, header);
  EXPECT_EQ(header, "interval_ms work_ms cpu_ms");
  int frames = 0;
  double total = 0, interval = 0, work = 0, cpu = 0;
  while (in >> interval >> work >> cpu) {
    ++frames;
    total += interval;
    EXPECT_LE(work, interval + 1e-3);
    EXPECT_GE(cpu, 0.0);
  }
  EXPECT_EQ(frames, 12);  // the first frame, the level's load, is left out
  // A box in front of the camera takes a fraction of a frame to draw: without
  // pacing a dozen frames would take a few milliseconds. The pacer keeps its
  // grid, so when the first counted frame wakes late (a busy machine) the
  // frames after it make that up and the sum falls short by as much: allow
  // one period.
  EXPECT_GE(total, 11 * 1000.0 / 60.0);
}

}  // namespace
