// --validate's rules for level data that loads but fails in play without a
// word: one fixture per rule, each naming file, object and field.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "platform/engine/ContentValidator.h"

namespace {

namespace fs = std::filesystem;

// A level that keeps every rule; each row changes one thing of it.
const std::string kLevel = R"({"objects": [
  {"name": "GameManager", "components": [{"type": "GameManager"}]},
  {"name": "UI", "components": [{"type": "InGameUI"}], "children": [
    {"name": "Next", "components": [{"type": "Engine::Button", "fields": {"onClickTarget": {"ref": "UI"}, "onClickMethod": "OnNextButtonPress"}}]}]},
  {"name": "Vehicle", "components": [{"type": "Vehicle", "fields": {"moneyPoint": [{"ref": "Money"}]}}]},
  {"name": "Money"},
  {"name": "Route", "components": [{"type": "Engine::SplineRoute", "fields": {"points": [[0, 0, 0], [0, 0, 10]]}},
                                   {"type": "Engine::SplineFollower", "fields": {"speed": 4}}]},
  {"name": "Checkpoint", "tag": "CheckPoint", "children": [{"name": "Open"}, {"name": "Closed"}, {"name": "Sign"}]},
  {"name": "House", "scale": [2, 3, 2], "components": [{"type": "Engine::MeshRenderer", "fields": {"mesh": 5}}]}
]})";

// Swaps the first match only and works on its own copy, so kLevel stays whole for the next row. A
// pattern that isn't found records a failure but doesn't stop the test; the text then comes back
// unchanged and the row also fails on its missing faults.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
  const auto at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// Gives each test an empty content folder with a scenes subfolder. Put writes into it and Validate
// runs the validator over the whole folder, so a test describes a level purely as text.
class LevelDataRules : public testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time apart. Tests within one
    // process share the path, which is why the folder is emptied before use as well as after.
    dir = fs::temp_directory_path() / ("stackway-rules-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    // Creates the parent folder too. An ofstream makes no folders, so without this the writes in
    // Put would fail silently.
    fs::create_directories(dir / "scenes");
  }
  void TearDown() override { fs::remove_all(dir); }
  // The stream is a temporary that closes at the end of the statement, so the text is on disk
  // before the validator reads it. Opening truncates, so a later row replaces the level of the row
  // before.
  void Put(const std::string& relative, const std::string& text) const { std::ofstream(dir / relative) << text; }
  // Writes a list with the single scene "Level" and the given text as that scene, then returns the
  // validator's report on the folder.
  Engine::ValidationReport Validate(const std::string& level) const {
    Put("scenes.json", R"({"scenes": ["Level"]})");
    Put("scenes/Level.json", level);
    return Engine::ContentValidator::Validate(dir);
  }
  fs::path dir;
};

// The control for the table below: if kLevel had a fault of its own, that fault would turn up in
// the rows too and hide which change caused it.
TEST_F(LevelDataRules, TheFixtureLevelKeepsEveryRule) {
  const Engine::ValidationReport report = Validate(kLevel);
  EXPECT_TRUE(report.ok()) << testing::PrintToString(report.faults);
}

TEST_F(LevelDataRules, EachBrokenRuleIsOneFaultNamingFileObjectAndField) {
  struct Row {
    const char* what;
    // The first text must occur in kLevel character for character, spaces included.
    std::string from, to;  // the change to the fixture level
    // Every fault the change causes, in the order reported. Taking InGameUI off "UI" gives two:
    // the vehicle misses the interface, and the Next button's target no longer has the method it
    // names.
    std::vector<std::string> faults;
  };
  const std::string file = "scenes/Level.json: ";
  for (const Row& r : {
           Row{"a button naming a method its target lacks", "\"OnNextButtonPress\"", "\"OnNextButonPress\"",
               {file + "object \"UI/Next\", component \"Engine::Button\", field \"onClickMethod\": no component of the "
                      "target \"UI\" has a method \"OnNextButonPress\""}},
           Row{"an empty route", "[[0, 0, 0], [0, 0, 10]]", "[]",
               {file + "object \"Route\", component \"Engine::SplineRoute\", field \"points\": a route needs two points "
                      "or more, this one has 0"}},
           Row{"a negative speed", "\"speed\": 4", "\"speed\": -4",
               {file + "object \"Route\", component \"Engine::SplineFollower\", field \"speed\": a speed below 0 "
                      "(-4); the way is chosen by \"direction\""}},
           Row{"a zero scale", "[2, 3, 2]", "[2, 0, 2]",
               {file + "object \"House\", field \"scale\": a scale of 0 on an axis makes the object vanish (and its "
                      "colliders)"}},
           Row{"an unknown mesh kind", "\"mesh\": 5", "\"mesh\": 6",
               {file + "object \"House\", component \"Engine::MeshRenderer\", field \"mesh\": expected a whole number "
                      "from 0 to 5, got 6"}},
           Row{"a level without its drive control", R"({"type": "GameManager"})", R"({"type": "Engine::AudioSource"})",
               {file + "object \"Vehicle\", component \"Vehicle\": the level has no drive control (the GameManager "
                      "behaviour on an object named \"GameManager\")"}},
           Row{"a drive control on another object", R"({"name": "GameManager", )", R"({"name": "Control", )",
               {file + "object \"Control\", component \"GameManager\": the drive control must sit on the object named "
                       "\"GameManager\"",
                file + "object \"Vehicle\", component \"Vehicle\": the level has no drive control (the GameManager "
                       "behaviour on an object named \"GameManager\")"}},
           Row{"a level without its in-game interface", R"({"type": "InGameUI"})", R"({"type": "Engine::Canvas"})",
               {file + "object \"Vehicle\", component \"Vehicle\": the level has no in-game interface (InGameUI)",
                file + "object \"UI/Next\", component \"Engine::Button\", field \"onClickMethod\": no component of "
                       "the target \"UI\" has a method \"OnNextButtonPress\""}},
           Row{"a vehicle without money templates", R"("fields": {"moneyPoint": [{"ref": "Money"}]})",
               R"("fields": {"moneyPoint": []})",
               {file + "object \"Vehicle\", component \"Vehicle\", field \"moneyPoint\": no money template: a checkpoint "
                      "would turn the load into nothing"}},
           Row{"a bus without money templates", R"({"type": "Vehicle", "fields": {"moneyPoint": [{"ref": "Money"}]}})",
               R"({"type": "BusController"})",
               {file + "object \"Vehicle\", component \"BusController\", field \"moneyPoint\": no money template: a "
                      "checkpoint would turn the load into nothing"}},
           Row{"a checkpoint with fewer than three children", R"(, {"name": "Sign"})", "",
               {file + "object \"Checkpoint\", field \"children\": a checkpoint needs 3 children (shown and hidden as it "
                      "is passed), this one has 2"}},
           Row{"a position near the float limit", "\"scale\": [2, 3, 2]", "\"position\": [3e38, 0, 0]",
               {file + "object \"House\", field \"position\": item 0: expected a number from -100000 to 100000, got "
                      "3e+38"}},
       }) {
    // Adds the row's description to a failure, since all rows fail on the same line.
    SCOPED_TRACE(r.what);
    const Engine::ValidationReport report = Validate(Replace(kLevel, r.from, r.to));
    // Compares whole lists, so an extra fault, a missing one or another order fails the row, as
    // does any change to the wording.
    EXPECT_EQ(report.faults, r.faults);
  }
}

// Writes its own list and calls the validator directly, because the Validate helper would
// overwrite scenes.json with a list that names a level.
TEST_F(LevelDataRules, AnEmptySceneListIsAFault) {
  Put("scenes.json", R"({"scenes": []})");
  const Engine::ValidationReport report = Engine::ContentValidator::Validate(dir);
  EXPECT_EQ(report.faults,
            std::vector<std::string>{"scenes.json: the scene list is empty, so there is no scene to start with"});
}

}  // namespace
