// A save interrupted at any moment leaves the old profile or the new one,
// never a damaged file and never a fresh profile in its place. A child process
// loads the profile and saves a changed one as fast as it can; the test kills
// it with SIGKILL at a random moment, a thousand times over, and reads the file
// after each kill as the next start of the game would.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <poll.h>
#include <random>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "framework/data/Profile.h"
#include "framework/data/Security.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"

namespace {

using Kestrane::Profile;
namespace fs = std::filesystem;

constexpr int kKills = 1000;
constexpr const char* kFirstTime = "12/18/2023 09:41:07";

std::string PassPhrase() {
  std::ifstream in(fs::path(STACKWAY_TEST_CONTENT) / "settings.json");
  std::stringstream s;
  s << in.rdbuf();
  return nlohmann::json::parse(s.str()).at("Passphase").get<std::string>();
}

// The child: load, then change and save in a tight loop until killed. It
// tells the parent through `ready` once the profile is loaded and again after
// each frame, whose end is where the profile writes its file.
[[noreturn]] void SaveForever(const fs::path& content, const fs::path& data, int ready) {
  static const Engine::Connection quiet = Engine::Log::AddSink([](Engine::LogLevel, std::string_view) {});
  Engine::World world(Engine::WorldConfig{.contentDir = content, .dataDir = data, .seed = 1});
  Profile::Get();
  const char byte = 1;
  if (::write(ready, &byte, 1) != 1) ::_exit(3);
  for (;;) {
    Profile::SetCoinAmount(Profile::CoinAmount() + 1);
    Profile::SetPlayCount(Profile::CoinAmount());
    world.Step();
    if (::write(ready, &byte, 1) != 1) ::_exit(3);
  }
}

// Waits up to ten seconds for one byte from the child.
bool AwaitByte(int fd) {
  pollfd ready{fd, POLLIN, 0};
  char byte = 0;
  return ::poll(&ready, 1, 10000) == 1 && ::read(fd, &byte, 1) == 1;
}

class SaveKillTest : public testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() / ("stackway-savekill-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "data");
    fs::create_directories(root / "content");
    fs::copy_file(fs::path(STACKWAY_TEST_CONTENT) / "settings.json", root / "content" / "settings.json");
  }
  void TearDown() override { fs::remove_all(root); }

  /// The record in the save file as the next start would read it; none when it cannot be read.
  struct Record {
    int nCoins = 0, level = 0, playCount = 0;
    std::string firstTime;
  };
  std::optional<Record> Saved() const {
    std::ifstream in(root / "data" / "save.dat", std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream s;
    s << in.rdbuf();
    auto json = Kestrane::Security::Decrypt(s.str(), pass);
    if (!json) return std::nullopt;
    const nlohmann::json record = nlohmann::json::parse(json.value(), nullptr, false);
    if (!record.is_object()) return std::nullopt;
    try {
      return Record{record.at("nCoins").get<int>(), record.at("level").get<int>(), record.at("playCount").get<int>(),
                    record.at("firstTime").get<std::string>()};
    } catch (const nlohmann::json::exception&) {
      return std::nullopt;
    }
  }

  fs::path root;
  std::string pass = PassPhrase();
};

TEST_F(SaveKillTest, AKillAtAnyMomentLeavesTheOldOrTheNewProfile) {
  {
    const std::string start = std::string(R"({"nCoins":0,"level":4,"playCount":0,"firstTime":")") + kFirstTime +
                              R"(","skins":["Boy"],"currentSkin":0})";
    std::ofstream out(root / "data" / "save.dat", std::ios::binary);
    out << Kestrane::Security::Encrypt(start, pass).value();
  }

  std::mt19937 random(20261223);  // fixed, so a failure can be replayed
  std::uniform_int_distribution<int> delayMicros(0, 3000);
  int before = 0, advanced = 0, midWrite = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    int pipe[2];
    ASSERT_EQ(::pipe(pipe), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(pipe[0]);
      SaveForever(root / "content", root / "data", pipe[1]);
    }
    ::close(pipe[1]);
    ASSERT_TRUE(AwaitByte(pipe[0])) << "the saving process did not start";
    // On a busy machine a save can take longer than the whole random delay, so
    // the clock starts once the first save has gone through.
    ASSERT_TRUE(AwaitByte(pipe[0])) << "the saving process saved nothing";
    std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
    ::kill(child, SIGKILL);
    ::close(pipe[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saving process ended by itself (status " << status << ")";

    const std::optional<Record> saved = Saved();
    ASSERT_TRUE(saved) << "kill " << kill << " left a save file that does not load";
    EXPECT_EQ(saved->firstTime, kFirstTime) << "kill " << kill << " left a fresh profile";
    EXPECT_EQ(saved->level, 4);
    EXPECT_GE(saved->nCoins, before) << "kill " << kill << " lost saved progress";
    EXPECT_EQ(saved->playCount, saved->nCoins) << "kill " << kill << " mixed two saves";
    if (saved->nCoins > before) ++advanced;
    before = saved->nCoins;

    // The next start must not have seen anything it had to set aside; a
    // temporary file cut off by the kill is the only other thing left.
    for (const auto& entry : fs::directory_iterator(root / "data")) {
      const std::string name = entry.path().filename().string();
      if (name == "save.dat") continue;
      ASSERT_EQ(name.rfind("save.dat.tmp-", 0), 0u) << "kill " << kill << " left " << name;
      fs::remove(entry.path());
      ++midWrite;
    }
    if (testing::Test::HasFailure()) break;
  }
  // The test proves nothing unless the kills land while saves are under way:
  // some after a save went through, some in the middle of one.
  EXPECT_GT(advanced, kKills / 10) << "too few kills came after a save";
  EXPECT_GT(midWrite, kKills / 10) << "too few kills cut a save short";
  RecordProperty("kills_after_progress", advanced);
  RecordProperty("kills_mid_write", midWrite);
  std::printf("%d kills: %d after new saves, %d cut a write short\n", kKills, advanced, midWrite);
}

}  // namespace
