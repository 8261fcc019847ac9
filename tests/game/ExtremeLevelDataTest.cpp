// No level data can crash the program: shipped levels with one number at a time
// set to the edge of what a float holds, or to the edge of the level data's
// ranges, are either refused naming the field or built and played.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "tests/game/GameWorld.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The places of every number of `j`, as JSON pointers.
void Numbers(const Json& j, const Json::json_pointer& at, std::vector<Json::json_pointer>& out) {
  if (j.is_number()) out.push_back(at);
  else if (j.is_array())
    for (std::size_t i = 0; i < j.size(); ++i) Numbers(j[i], at / i, out);
  else if (j.is_object())
    for (const auto& [k, v] : j.items()) Numbers(v, at / k, out);
}

TEST(ExtremeLevelData, ALevelWithANumberAtTheEdgeIsRefusedNamingTheFieldOrPlays) {
  const fs::path content = STACKWAY_TEST_CONTENT;
  // Past a float, near its limit, the ranges' own edges, the smallest float, zero.
  const double values[] = {3e38, -3e38, 1e38, 1e6, -1e5, 1e4, 1e-45, 0.0};
  std::mt19937 pick(20);
  for (const char* level : {"1 - Sunny Lane", "3 - Morning Bus"}) {
    const Json doc = Json::parse(Read(content / "scenes" / (std::string(level) + ".json")));
    std::vector<Json::json_pointer> numbers;
    Numbers(doc, Json::json_pointer(), numbers);
    ASSERT_GT(numbers.size(), 100u);
    for (int trial = 0; trial < 10; ++trial) {
      const Json::json_pointer& at = numbers[pick() % numbers.size()];
      for (const double value : values) {
        SCOPED_TRACE(std::string(level) + " " + at.to_string() + " = " + std::to_string(value));
        Json changed = doc;
        changed[at] = value;
        GameWorld game(content);
        Engine::LogCapture log;
        if (game.world().LoadSceneFromJson(changed.dump(), level)) {
          game.Press(0);  // drive into whatever the change made
          game.Step(90);
        } else {
          bool named = false;
          for (const auto& line : log.lines()) named = named || line.text.find("field \"") != std::string::npos;
          EXPECT_TRUE(named) << "a refusal names the field";
        }
      }
    }
  }
}

}  // namespace
