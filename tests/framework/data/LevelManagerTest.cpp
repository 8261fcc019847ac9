/*
 * Checks which names come out of the Level column of a CSV resource and what a missing or
 * malformed resource does. The cases write the CSV, call Open and only then ask for the names,
 * because a world keeps the result of its reading. The LogCapture is made after Open, so its
 * counts cover just the calls under test.
 */
#include "framework/data/LevelManager.h"

#include <gtest/gtest.h>

#include "platform/engine/Log.h"
#include "tests/framework/data/DataWorld.h"

namespace {

using Kestrane::LevelManager;
using Names = std::vector<std::string>;

class LevelManagerTest : public DataTest::DataWorld {
 protected:
  void WriteLevels(const std::string& csv) { WriteContent("Resources/Levels.csv", csv); }
};

TEST_F(LevelManagerTest, ReadsTheLevelColumnOfTheLevelsResource) {
  const struct {
    const char* what;
    std::string csv;
    Names names;
  } cases[] = {
      {"LF lines", "Level\nL1\nL2\n", {"L1", "L2"}},
      {"CR LF lines", "Level\r\nL1\r\nL2\r\n", {"L1", "L2"}},
      {"Level in the middle", "Id,Level,Theme\n1,forest_a,green\n2,city_b,grey\n", {"forest_a", "city_b"}},
      {"quoted names", "Level\n\"a,b\"\n\"say \"\"hi\"\"\"\n", {"a,b", "say \"hi\""}},
      {"blank line between rows", "Level\nL1\n\nL2\n", {"L1", "", "L2"}},
      {"last row without a line end", "Level\nL1\nL2", {"L1", "L2"}},
      {"last row ending in a carriage return is lost", "Level\nL1\nL2\r", {"L1"}},
      {"empty header cells are skipped", ",Level\nx,L1\n", {"L1"}},
  };
  for (const auto& c : cases) {
    WriteLevels(c.csv);
    // Opening again drops the names kept for the case before; without it the "Level in the middle"
    // case would still get L1 and L2.
    Open();
    Engine::LogCapture log;
    EXPECT_EQ(LevelManager::Levels(), c.names) << c.what;
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u) << c.what;
  }
}

TEST_F(LevelManagerTest, AMissingResourceIsAnErrorAndIsTriedAgain) {
  Open();
  Engine::LogCapture log;
  EXPECT_TRUE(LevelManager::Levels().empty());
  EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u);
  EXPECT_TRUE(LevelManager::Levels().empty());  // nothing was kept, so it reads again
  EXPECT_EQ(log.Count(Engine::LogLevel::Error), 2u);
}

TEST_F(LevelManagerTest, ABadRowStopsTheReadingAndKeepsWhatWasReadForGood) {
  // In the last case the row "2" has no cell for the Level column, which ends the reading: L1 from
  // the row before it stays, and L3 after it is not reached.
  const struct {
    const char* what;
    std::string csv;
    Names names;
  } cases[] = {
      {"header name twice", "Level,Level\nL1,L2\n", {}},
      {"no Level column", "Name\nL1\n", {}},
      {"row too short", "Id,Level\n1,L1\n2\n3,L3\n", {"L1"}},
  };
  for (const auto& c : cases) {
    WriteLevels(c.csv);
    Open();
    Engine::LogCapture log;
    EXPECT_EQ(LevelManager::Levels(), c.names) << c.what;
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u) << c.what;
    // The resource is valid from here on, so an unchanged list and error count prove that the
    // second call reads nothing, even where the kept list is empty.
    WriteLevels("Level\nother\n");
    EXPECT_EQ(LevelManager::Levels(), c.names) << c.what << ": read again";
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u) << c.what;
  }
}

}  // namespace
