// What the program does with each outside input when it is missing, empty,
// truncated or hostile: one test per input (a row of the table in README.md),
// each a table of those cases. Nothing may crash, each refusal says what and
// where, and nothing a player earned is overwritten without a copy kept.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <fcntl.h>
#include <functional>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "framework/core/Settings.h"
#include "framework/data/LevelManager.h"
#include "framework/data/Profile.h"
#include "framework/data/Security.h"
#include "platform/engine/Log.h"
#include "platform/engine/PrefsStore.h"
#include "platform/engine/World.h"
#include "platform/render/WindowPlace.h"
#include "platform/sdk/RemoteConfigFile.h"
#include "tests/reliability/Process.h"

namespace {

namespace fs = std::filesystem;
using Reliability::ProcessResult;
using Reliability::Quote;
using Reliability::Shell;

struct Case {
  const char* what;  ///< missing, empty, truncated, hostile: what kind
  std::string text;  ///< the file's content; none for a missing file (see kMissing)
};
const std::string kMissing = "\x01missing";

/// Half of `text`, cut where a write or a copy could stop.
std::string Half(const std::string& text) { return text.substr(0, text.size() / 2); }

/// A scene nested `depth` objects deep.
std::string DeepScene(int depth) {
  std::string s = "{\"objects\":[";
  for (int i = 0; i < depth; ++i) s += "{\"name\":\"a\",\"children\":[";
  s += "{\"name\":\"b\"}";
  for (int i = 0; i < depth; ++i) s += "]}";
  return s + "]}";
}

ProcessResult Stackway(const std::string& args) {
  return Shell(std::string(STACKWAY_BINARY) + " " + args);
}

class BadInput : public testing::Test {
 protected:
  void SetUp() override {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    root = fs::temp_directory_path() / ("stackway-badinput-" + std::string(info->name()) + "-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(content());
    fs::create_directories(data());
    fs::copy_file(fs::path(STACKWAY_TEST_CONTENT) / "settings.json", content() / "settings.json");
  }
  void TearDown() override { fs::remove_all(root); }

  fs::path content() const { return root / "content"; }
  fs::path data() const { return root / "data"; }
  /// Writes `text` to `file`, or removes the file for kMissing.
  static void Put(const fs::path& file, const std::string& text) {
    fs::remove(file);
    if (text == kMissing) return;
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }
  std::string Dirs() const { return " --content " + Quote(content().string()) + " --data-dir " + Quote(data().string()); }
  std::vector<std::string> DataFiles() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(data())) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  /// One of the two flows on the shipped content and this data folder.
  std::string Flow(bool framework) const {
    return std::string(framework ? " --flow framework" : "") + " --content " + Quote(STACKWAY_TEST_CONTENT) +
           " --data-dir " + Quote(data().string());
  }

  fs::path root;
};

/// Lines of `out` that hold `text`.
std::vector<std::string> LinesWith(const std::string& out, const std::string& text) {
  std::vector<std::string> found;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);)
    if (line.find(text) != std::string::npos) found.push_back(line);
  return found;
}

/// The last line of `out` that is not empty.
std::string LastLine(const std::string& out) {
  std::istringstream in(out);
  std::string last;
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) last = line;
  return last;
}

// Level data: a run that cannot load its scene exits 1 naming the file; --validate lists every fault.
TEST_F(BadInput, LevelData) {
  const std::string good = R"({"objects": [{"name": "Road", "children": [{"name": "Lane"}]}]})";
  struct Level : Case {
    std::string says;
  };
  for (const Level& c : {Level{{"missing", kMissing}, "scenes/Level.json"},
                         Level{{"empty", ""}, "scenes/Level.json"},
                         Level{{"truncated", Half(good)}, "scenes/Level.json"},
                         Level{{"hostile: wrong type", R"({"objects": [{"name": "Road", "layer": "top"}]})"}, "\"Road\""},
                         Level{{"hostile: nested 100000 deep", DeepScene(100000)}, "nested deeper than"},
                         Level{{"hostile: a number beyond a double", R"({"objects": [{"name": "Road", "layer": 1e999}]})"},
                               "not valid JSON"},
                         Level{{"hostile: a prefab that holds itself",
                                R"({"objects": [{"name": "Road", "children": [{"prefab": "Loop"}]}]})"},
                               "contains itself"},
                         Level{{"hostile: a position near the float limit",
                                R"({"objects": [{"name": "Road", "position": [0, 3e38, 0], "components": [)"
                                R"({"type": "Engine::BoxCollider"}, {"type": "Engine::Rigidbody"}]}]})"},
                               "object \"Road\", field \"position\": item 1: expected a number from -100000 to 100000"},
                         Level{{"hostile: a scale near the float limit",
                                R"({"objects": [{"name": "Road", "scale": [1e38, 1e38, 1e38], "components": [)"
                                R"({"type": "Engine::BoxCollider"}]}]})"},
                               "field \"scale\": item 0: expected a number from -10000 to 10000"},
                         Level{{"hostile: a name with a NUL", R"({"objects": [{"name": "Road\u0000junk"}]})"},
                               "object \"Road\\0junk\""}}) {
    SCOPED_TRACE(c.what);
    Put(content() / "scenes.json", R"({"scenes": ["Level"]})");
    Put(content() / "Resources/Loop.json", R"({"objects": [{"name": "Loop", "children": [{"prefab": "Loop"}]}]})");
    Put(content() / "scenes/Level.json", c.text);
    const ProcessResult run = Stackway("--headless --frames 2" + Dirs());
    EXPECT_EQ(run.code, 1) << run.out;
    EXPECT_NE(run.out.find("[error]"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find(c.says), std::string::npos) << run.out.substr(0, 2000);
    const ProcessResult check = Stackway("--validate" + Dirs());
    EXPECT_EQ(check.code, 1) << check.out.substr(0, 2000);
  }
  // The scene list itself.
  for (const Case& c : {Case{"missing", kMissing}, Case{"empty", ""}, Case{"truncated", "{\"scenes\": [\"Lev"},
                        Case{"hostile", R"({"scenes": [42, {"x": 1}]})"},
                        Case{"hostile: a name with a NUL", R"({"scenes": ["Level\u0000junk"]})"}}) {
    SCOPED_TRACE(std::string("scene list ") + c.what);
    Put(content() / "scenes.json", c.text);
    const ProcessResult run = Stackway("--headless --frames 2" + Dirs());
    EXPECT_EQ(run.code, 1) << run.out;
    EXPECT_NE(run.out.find("scenes.json"), std::string::npos) << run.out;
  }
}

// Level data that is no plain file, or too large: refused at once naming the file and why, never waited on.
TEST_F(BadInput, LevelDataThatIsNoPlainFile) {
  struct Place {
    const char* what;
    std::function<void(const fs::path&)> make;
    std::string says;
  };
  for (const Place& c : {
           Place{"a FIFO", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }, "not a plain file (a FIFO)"},
           Place{"a link to an endless device", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); },
                 "not a plain file (a character device)"},
           Place{"a folder", [](const fs::path& f) { fs::create_directories(f); }, "not a plain file (a folder)"},
           Place{"larger than its bound",
                 [](const fs::path& f) {
                   std::ofstream out(f, std::ios::binary);
                   out.seekp((64 << 20) + 1);
                   out.put(' ');
                 },
                 "larger than the 64 MB allowed for level data"},
       }) {
    SCOPED_TRACE(c.what);
    Put(content() / "scenes.json", R"({"scenes": ["Level"]})");
    const fs::path file = content() / "scenes/Level.json";
    fs::remove_all(file);
    fs::create_directories(file.parent_path());
    c.make(file);
    const ProcessResult run = Stackway("--headless --frames 2" + Dirs());
    EXPECT_EQ(run.code, 1) << run.out;
    EXPECT_NE(run.out.find("scenes/Level.json: cannot be read: " + c.says), std::string::npos) << run.out;
    fs::remove_all(file);
  }
}

// Text read from files is shown escaped: a name holding a newline cannot forge a
// line of the program's own, and the outcome line stays the last line.
TEST_F(BadInput, TextFromFilesNeverForgesLogLines) {
  const std::string name = "Level\n[error] forged\noutcome: success level=9";
  Put(content() / "scenes.json", R"({"scenes": ["Level\n[error] forged\noutcome: success level=9"]})");
  Put(content() / ("scenes/" + name + ".json"), R"({"objects": [{"name": "Road"}]})");
  const ProcessResult run = Stackway("--headless --frames 2" + Dirs());
  EXPECT_EQ(run.code, 0) << run.out;
  EXPECT_EQ(run.out, "outcome: running level=0 scene=Level\\n[error] forged\\noutcome: success level=9 frames=2 "
                     "seconds=0.033\n");
}

// The "Levels" CSV: a missing or unreadable list is an error line and an empty
// (or partly read) list; the run goes on.
TEST_F(BadInput, LevelsCsv) {
  struct Csv : Case {
    std::vector<std::string> names;
    bool error;
  };
  for (const Csv& c : {Csv{{"missing", kMissing}, {}, true}, Csv{{"empty", ""}, {}, false},
                       Csv{{"truncated", "Level\nOne\nTwo\n\"Thr"}, {"One", "Two", "Thr"}, false},
                       Csv{{"truncated inside quotes", "Level\nOne\n\"Tw,"}, {"One"}, false},
                       Csv{{"hostile: no Level column", "Name\nOne\n"}, {}, true},
                       Csv{{"hostile: binary", std::string("Level\n\0\xff\xfe,\"\"\"\n", 12)}, {std::string("\0\xff\xfe", 3)}, false}}) {
    SCOPED_TRACE(c.what);
    Put(content() / "Resources/Levels.csv", c.text);
    Engine::LogCapture log;
    Engine::World world(Engine::WorldConfig{.contentDir = content(), .seed = 1});
    EXPECT_EQ(Kestrane::LevelManager::Levels(), c.names);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error) > 0, c.error) << testing::PrintToString(log.texts());
    world.Shutdown();
  }
}

// The save file: anything that does not load gives a fresh profile, and the
// file that was there is kept aside, never overwritten.
TEST_F(BadInput, SaveFile) {
  const std::string real = [] {
    std::ifstream in(std::string(STACKWAY_TEST_FIXTURES) + "/data/foreign-save.dat", std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }();
  std::string flipped = real;
  flipped[flipped.size() - 10] = flipped[flipped.size() - 10] == 'A' ? 'B' : 'A';
  const std::string pass =
      Kestrane::Settings::Find(content(), Kestrane::Profile::PassphaseSetting).value.value_or("");
  const std::string tooMany =
      Kestrane::Security::Encrypt(R"({"nCoins":5000000000,"level":7})", pass).value();
  for (const Case& c : {Case{"missing", kMissing}, Case{"empty", ""}, Case{"truncated", Half(real)},
                        Case{"hostile: one character changed", flipped},
                        Case{"hostile: not Base64", std::string(4096, '\xff')},
                        Case{"hostile: more coins than the field holds", tooMany}}) {
    SCOPED_TRACE(c.what);
    fs::remove_all(data());
    fs::create_directories(data());
    Put(data() / "save.dat", c.text);
    Engine::World world(Engine::WorldConfig{.contentDir = content(), .dataDir = data(), .seed = 1});
    EXPECT_EQ(Kestrane::Profile::Level(), 1);
    EXPECT_EQ(Kestrane::Profile::CoinAmount(), 0);
    world.Step();
    world.Shutdown();
    const std::vector<std::string> files = DataFiles();
    EXPECT_NE(std::find(files.begin(), files.end(), "save.dat"), files.end());
    if (c.text != kMissing) {
      ASSERT_EQ(files.size(), 2u) << testing::PrintToString(files);
      const fs::path aside = data() / (files[0] == "save.dat" ? files[1] : files[0]);
      EXPECT_EQ(aside.filename().string().rfind("save.dat.unreadable-", 0), 0u) << aside;
      std::ifstream in(aside, std::ios::binary);
      EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.text) << "the old file was not kept as it was";
    }
  }
}

// The preference store: a file that cannot be read is kept as prefs.json.bad
// and the store starts empty.
TEST_F(BadInput, PreferenceStore) {
  for (const Case& c : {Case{"missing", kMissing}, Case{"empty", ""}, Case{"truncated", "{\"level\": 4, \"Sf"},
                        Case{"hostile: not an object", "[1, 2, 3]"},
                        Case{"hostile: nested value", R"({"level": {"x": [1]}})"},
                        Case{"hostile: a whole number beyond an int", R"({"level": 5000000000})"},
                        Case{"hostile: a number beyond a float", R"({"level": 4, "volume": 1e300})"},
                        Case{"hostile: nested 100000 deep", std::string(100000, '[') + std::string(100000, ']')}}) {
    SCOPED_TRACE(c.what);
    const fs::path file = data() / "prefs.json";
    fs::remove(data() / "prefs.json.bad");
    Put(file, c.text);
    Engine::LogCapture log;
    Engine::PrefsStore store(file);
    EXPECT_EQ(store.GetInt("level", -1), -1);
    EXPECT_EQ(fs::exists(data() / "prefs.json.bad"), c.text != kMissing);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), c.text == kMissing ? 0u : 1u);
    store.SetInt("level", 2);
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(Engine::PrefsStore(file).GetInt("level", -1), 2);
  }
}

// Remote values: a file that cannot be read is refused whole with a line
// naming it; the configuration then keeps its built-in defaults.
TEST_F(BadInput, RemoteValues) {
  for (const Case& c : {Case{"missing", kMissing}, Case{"empty", ""},
                        Case{"truncated", R"({"interstitial_capping_time": "3)"},
                        Case{"hostile: not an object", R"(["banner_enabled", "FALSE"])"},
                        Case{"hostile: nested value", R"({"banner_enabled": "FALSE", "cheat_enabled": {"on": true}})"},
                        Case{"hostile: nested 100000 deep", std::string(100000, '[') + std::string(100000, ']')}}) {
    SCOPED_TRACE(c.what);
    const fs::path file = data() / "remote_config.json";
    Put(file, c.text);
    const Sdk::RemoteConfigFile read = Sdk::RemoteConfigFile::Load(file);
    EXPECT_TRUE(read.values.empty());
    EXPECT_EQ(read.error.rfind(file.string() + ":", 0), 0u) << read.error;
  }
}

// The window's place: a file that cannot be used is ignored and the window
// opens at its default place (the next windowed run writes a good one).
TEST_F(BadInput, WindowPlace) {
  for (const Case& c : {Case{"empty", ""}, Case{"truncated", R"({"x": 1, "y": 2, "width": 54)"},
                        Case{"hostile: not an object", "[1, 2]"},
                        Case{"hostile: a field missing", R"({"x": 1, "y": 2, "width": 540, "height": 960})"},
                        Case{"hostile: a text", R"({"x": "1", "y": 2, "width": 540, "height": 960, "fullScreen": false})"},
                        Case{"hostile: not whole", R"({"x": 1.5, "y": 2, "width": 540, "height": 960, "fullScreen": false})"},
                        Case{"hostile: too small", R"({"x": 1, "y": 2, "width": 10, "height": 960, "fullScreen": false})"},
                        Case{"hostile: too large", R"({"x": 1, "y": 2, "width": 540, "height": 99999, "fullScreen": false})"},
                        Case{"hostile: far away", R"({"x": 1e12, "y": 2, "width": 540, "height": 960, "fullScreen": false})"},
                        Case{"hostile: a number for a switch", R"({"x": 1, "y": 2, "width": 540, "height": 960, "fullScreen": 1})"},
                        Case{"hostile: nested 100000 deep", std::string(100000, '[') + std::string(100000, ']')}}) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(Engine::WindowPlace::Parse(c.text));
  }
}

// The input timeline: refused before the run starts (exit 2), naming the file or the event.
TEST_F(BadInput, InputTimeline) {
  struct Timeline : Case {
    std::string says;
  };
  const fs::path file = data() / "input.json";
  for (const Timeline& c : {Timeline{{"missing", kMissing}, "input.json"}, Timeline{{"empty", ""}, "input.json"},
                            Timeline{{"truncated", R"({"events": [{"at": 0.5, "down": "mouse0"}, {"at": 1.)"}, "input.json"},
                            Timeline{{"hostile: unknown control", R"({"events": [{"at": 0.5, "down": "rm -rf /"}]})"}, "event 1"},
                            Timeline{{"hostile: time not a number", R"({"events": [{"at": 0.5, "up": "Up"}, {"at": "soon", "down": "Up"}]})"}, "event 2"},
                            Timeline{{"hostile: nested 100000 deep", std::string(100000, '[') + std::string(100000, ']')}, "input.json"}}) {
    SCOPED_TRACE(c.what);
    Put(file, c.text);
    const ProcessResult run = Stackway("--headless --frames 2 --input " + Quote(file.string()) + Dirs());
    EXPECT_EQ(run.code, 2) << run.out;
    EXPECT_NE(run.out.find(c.says), std::string::npos) << run.out;
  }
}

// Command-line options: refused with exit 2 and a line naming the option.
TEST_F(BadInput, CommandLineOptions) {
  for (const Case& c : {Case{"missing value", "--frames"}, Case{"empty value", "--frames ''"},
                        Case{"truncated option", "--fram 3"}, Case{"hostile: negative", "--frames -5"},
                        Case{"hostile: huge", "--level 99999999999999999999"},
                        Case{"hostile: not a folder", "--content /dev/null"},
                        Case{"hostile: shell text", "--log-level '$(reboot)'"},
                        Case{"hostile: not a number", "--seconds nan"},
                        Case{"hostile: not decimal", "--frames 0x10"},
                        Case{"hostile: a file for a folder", "--data-dir /dev/null"}}) {
    SCOPED_TRACE(c.what);
    const ProcessResult run = Stackway("--headless " + c.text);
    EXPECT_EQ(run.code, 2) << run.out;
    EXPECT_NE(run.out.find("--"), std::string::npos) << run.out;
  }
}

// A player's file that cannot be read (here a folder in its place, as root
// reads any plain file, or a file past the bound) is not a damaged one: one
// line with the reason, play goes on in memory, and the file is neither set
// aside nor written over.
TEST_F(BadInput, PlayerDataThatCannotBeRead) {
  struct Unreadable {
    bool framework;
    const char* file;
    bool folder;  // else a plain file past the bound
    const char* says;
  };
  for (const Unreadable& c : {Unreadable{false, "prefs.json", true, "not a plain file (a folder)"},
                              Unreadable{true, "save.dat", true, "not a plain file (a folder)"},
                              Unreadable{false, "prefs.json", false, "larger than the 1 MB allowed"},
                              Unreadable{true, "save.dat", false, "larger than the 1 MB allowed"}}) {
    SCOPED_TRACE(std::string(c.file) + ": " + c.says);
    fs::remove_all(data());
    const std::string big(2u << 20, 'A');
    if (c.folder)
      Put(data() / c.file / "inside", "the player's other things");
    else
      Put(data() / c.file, big);
    const ProcessResult run = Stackway("--headless --frames 90" + Flow(c.framework));
    EXPECT_EQ(run.code, 0) << run.out;
    const std::vector<std::string> said = LinesWith(run.out, (data() / c.file).string() + ": " + c.says);
    EXPECT_EQ(said.size(), 1u) << run.out;
    if (c.folder) {
      EXPECT_TRUE(fs::is_directory(data() / c.file));
    } else {
      std::ifstream in(data() / c.file, std::ios::binary);
      EXPECT_TRUE(std::string(std::istreambuf_iterator<char>(in), {}) == big) << "the file was written over";
    }
    for (const std::string& name : DataFiles()) EXPECT_EQ(name.find(std::string(c.file) + "."), std::string::npos) << name;
  }
}

// A data folder where nothing can be written: one line a file with the true
// reason, not one a frame, and none after the outcome line.
TEST_F(BadInput, UnwritableDataFolder) {
  // Not even root may make a folder here.
  const std::string folder = "/sys/stackway-badinput-" + std::to_string(::getpid());
  for (bool framework : {false, true}) {
    SCOPED_TRACE(framework ? "framework flow" : "game flow");
    std::string args = "--headless --seconds 20 --autoplay --data-dir " + Quote(folder);
    args += std::string(framework ? " --flow framework" : "") + " --content " + Quote(STACKWAY_TEST_CONTENT);
    const ProcessResult run = Stackway(args);
    EXPECT_EQ(run.code, 0) << run.out.substr(0, 3000);
    const std::vector<std::string> faults = LinesWith(run.out, "cannot write");
    std::set<std::string> files(faults.begin(), faults.end());
    EXPECT_EQ(files.size(), faults.size()) << "a file reported twice:\n" << testing::PrintToString(faults);
    EXPECT_LE(faults.size(), 12u) << testing::PrintToString(faults);
    EXPECT_TRUE(LinesWith(run.out, "No such file or directory").empty()) << run.out.substr(0, 3000);
    EXPECT_EQ(LastLine(run.out).rfind("outcome:", 0), 0u) << LastLine(run.out);
    // The profile's save fails from its first frame: the player hears it once.
    if (framework) {
      EXPECT_EQ(LinesWith(run.out, "Toast: Progress could not be saved").size(), 1u) << run.out;
    }
  }
}

// Ctrl-C, a kill or a closed terminal end the run as a quit does: what is
// pending is written and the outcome line printed.
TEST_F(BadInput, EndSignals) {
  for (const char* signal : {"INT", "TERM", "HUP"}) {
    SCOPED_TRACE(signal);
    fs::remove_all(data());
    // The signal comes once the run is under way (its first save made).
    const ProcessResult run = Shell("(" + std::string(STACKWAY_BINARY) + " --headless --seconds 1000000" + Flow(true) +
                                    " & pid=$!; for i in $(seq 300); do [ -f " + Quote((data() / "save.dat").string()) +
                                    " ] && break; sleep 0.1; done; kill -" + signal + " $pid; wait $pid)");
    EXPECT_EQ(run.code, 0) << run.out.substr(0, 2000);
    EXPECT_EQ(LastLine(run.out).rfind("outcome: running", 0), 0u) << LastLine(run.out);
    EXPECT_TRUE(fs::is_regular_file(data() / "save.dat"));
  }
}

// Two copies on one data folder: the second says so at once and writes none of
// the player's data; a copy that died holds nothing up.
TEST_F(BadInput, SecondCopyOnOneDataFolder) {
  {
    // The first copy, as far as the lock goes.
    fs::create_directories(data());
    const int first = ::open((data() / "stackway.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(first, 0);
    ASSERT_EQ(::flock(first, LOCK_EX | LOCK_NB), 0);
    const ProcessResult second = Stackway("--headless --frames 90" + Flow(true));
    ::close(first);
    EXPECT_EQ(second.code, 0) << second.out;
    EXPECT_EQ(LinesWith(second.out, "another copy of the game is using the data folder").size(), 1u) << second.out;
    EXPECT_EQ(LinesWith(second.out, "Toast: Another copy of the game is running").size(), 1u) << second.out;
    EXPECT_FALSE(fs::exists(data() / "save.dat"));
    EXPECT_FALSE(fs::exists(data() / "prefs.json"));
  }
  // Killed without a chance to clean up: the next start is the only copy.
  const ProcessResult killed = Shell("(" + std::string(STACKWAY_BINARY) + " --headless --seconds 1000000" + Flow(true) +
                                     " & pid=$!; sleep 1; kill -KILL $pid; wait $pid)");
  EXPECT_NE(killed.code, 0);
  const ProcessResult next = Stackway("--headless --frames 90" + Flow(true));
  EXPECT_EQ(next.code, 0) << next.out;
  EXPECT_TRUE(LinesWith(next.out, "another copy").empty()) << next.out;
  EXPECT_TRUE(fs::is_regular_file(data() / "save.dat"));
}

// An empty pass phrase is no pass phrase: the save stays as it is and the
// profile lives in memory (a good save is not set aside as damaged).
TEST_F(BadInput, EmptyPassPhrase) {
  const std::string pass = Kestrane::Settings::Find(content(), Kestrane::Profile::PassphaseSetting).value.value_or("");
  const std::string save =
      Kestrane::Security::Encrypt(R"({"nCoins":9,"level":6,"playCount":2,"firstTime":"","skins":["Boy"],"currentSkin":0})",
                                  pass).value();
  for (const char* settings : {R"({"Passphase": ""})", R"({})"}) {
    SCOPED_TRACE(settings);
    fs::remove_all(data());
    Put(data() / "save.dat", save);
    Put(content() / "settings.json", settings);
    {
      Engine::World world(Engine::WorldConfig{.contentDir = content(), .dataDir = data(), .seed = 1});
      Kestrane::Profile::SetLevel(8);
      world.StepFrames(10);
      world.Shutdown();
    }
    EXPECT_EQ(DataFiles(), std::vector<std::string>{"save.dat"});
    std::ifstream in(data() / "save.dat", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), save);
  }
}

// The game flow's saved level names a scene that cannot be loaded: the start
// goes to the nearest level that loads, with one error line, and the run goes on.
TEST_F(BadInput, SavedLevelThatCannotBeLoaded) {
  Put(content() / "scenes.json", R"({"scenes": ["Start", "A", "B", "C"]})");
  Put(content() / "scenes/Start.json", R"({"objects": [{"name": "Menu", "components": [{"type": "MainMenu"}]}]})");
  Put(content() / "scenes/A.json", R"({"objects": [{"name": "Road"}]})");
  Put(content() / "scenes/C.json", R"({"objects": [{"name": "Road"}]})");
  for (const Case& c : {Case{"missing", kMissing}, Case{"empty", ""}, Case{"truncated", R"({"objects": [{"na)"},
                        Case{"hostile: wrong type", R"({"objects": [{"name": "Road", "layer": "top"}]})"}}) {
    SCOPED_TRACE(c.what);
    Put(content() / "scenes/B.json", c.text);
    Put(data() / "prefs.json", R"({"level": 2})");
    const ProcessResult run = Stackway("--headless --frames 10" + Dirs());
    EXPECT_EQ(run.code, 0) << run.out;
    EXPECT_EQ(LinesWith(run.out, "[error]").size(), 1u) << run.out;
    EXPECT_EQ(LinesWith(run.out, "scene 2 \"B\" cannot be loaded").size(), 1u) << run.out;
    EXPECT_EQ(LastLine(run.out).rfind("outcome: running level=1 scene=A ", 0), 0u) << LastLine(run.out);
  }
}

}  // namespace
