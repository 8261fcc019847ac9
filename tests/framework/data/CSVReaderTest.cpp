/*
 * Pins down how CSV text is split into rows and cells, and how the rows reach the callback. Read
 * gathers the rows into a nested list that the table test compares whole. The second test calls
 * the reader directly to watch the address of the cell list and the early stop.
 */
#include "framework/data/CSVReader.h"

#include <gtest/gtest.h>

using Kestrane::CSVReader;
using Rows = std::vector<std::vector<std::string>>;

namespace {

Rows Read(std::string_view text) {
  Rows rows;
  CSVReader::LoadFromString(text, [&](int index, const std::vector<std::string>& cells) {
    EXPECT_EQ(index, static_cast<int>(rows.size()));
    // A copy is needed, because the reader passes the same list for every row and refills it.
    rows.push_back(cells);
    return true;
  });
  return rows;
}

}  // namespace

TEST(CSVReader, SplitsRowsAndCellsByTheCharacterRules) {
  struct Case {
    const char* what;
    std::string text;
    Rows rows;
  };
  // A text that ends inside quotes loses its last row when its final character is a comma, a line
  // feed or the opening quote; after an ordinary letter the row is still delivered.
  const Case cases[] = {
      {"empty text", "", {}},
      {"LF lines", "Level\nL1\nL2\n", {{"Level"}, {"L1"}, {"L2"}}},
      {"CR LF lines", "Level\r\nL1\r\nL2\r\n", {{"Level"}, {"L1"}, {"L2"}}},
      {"last line without line end", "Level\nL1\nL2", {{"Level"}, {"L1"}, {"L2"}}},
      {"last line ending in a lone CR is lost", "Level\nL1\nL2\r", {{"Level"}, {"L1"}}},
      {"quoted comma kept", "\"a,b\",c\n", {{"a,b", "c"}}},
      {"doubled quote inside quotes", "\"say \"\"hi\"\"\"\n", {{"say \"hi\""}}},
      {"quote in the middle of a cell opens quotes", "ab\"c,d\"e\n", {{"abc,de"}}},
      {"quoted line feed kept", "\"a\nb\"\n", {{"a\nb"}}},
      {"CR dropped even inside quotes", "\"a\r\nb\"\n", {{"a\nb"}}},
      {"closing quote as last character", "x,\"y\"", {{"x", "y"}}},
      {"trailing comma at the end of the text", "a,", {{"a"}}},
      {"trailing comma before a line end", "a,\n", {{"a", ""}}},
      {"empty line in the middle", "a\n\nb\n", {{"a"}, {""}, {"b"}}},
      {"no trimming, tab is ordinary", " a \t,b\n", {{" a \t", "b"}}},
      {"ends inside quotes after a comma", "a\n\"b,", {{"a"}}},
      {"ends inside quotes after a line feed", "a\n\"b\n", {{"a"}}},
      {"ends with an opening quote", "a\nb\"", {{"a"}}},
      {"unterminated quote ending in a letter", "\"ab", {{"ab"}}},
  };
  for (const Case& c : cases) EXPECT_EQ(Read(c.text), c.rows) << c.what;
}

TEST(CSVReader, HandsOverOneListAndStopsWhenTheCallbackSaysSo) {
  const std::vector<std::string>* seen = nullptr;
  int calls = 0;
  const bool finished =
      CSVReader::LoadFromString("a\nb\nc\n", [&](int row, const std::vector<std::string>& cells) {
        if (seen) {
          EXPECT_EQ(seen, &cells);  // the same list every time
        }
        seen = &cells;
        ++calls;
        // Row 0 returns true and row 1 false, so the third row is never delivered and calls ends
        // at 2.
        return row < 1;
      });
  EXPECT_FALSE(finished);
  EXPECT_EQ(calls, 2);
  EXPECT_TRUE(CSVReader::LoadFromString("a\n", [](int, const auto&) { return true; }));
}
