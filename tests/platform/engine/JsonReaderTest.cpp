// The quick JSON reader against the full parser: the same values, types and bits,
// and nothing read where it must leave the text to the full parser.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <random>
#include <string>

#include "platform/engine/Files.h"
#include "platform/engine/JsonReader.h"

using Engine::Json;
using Engine::JsonReader;

namespace {

// Equal in kind and content, numbers to the bit (Json's == would let 1 equal 1u and 0.0 equal -0.0).
::testing::AssertionResult Same(const Json& a, const Json& b, const std::string& at = "") {
  // The kind tells signed, unsigned and floating numbers apart, so 1 against 1.0 fails here before
  // any value is compared.
  if (a.type() != b.type()) return ::testing::AssertionFailure() << "kind differs at '" << at << "'";
  if (a.is_number_float()) {
    double x = a.get<double>(), y = b.get<double>();
    if (std::memcmp(&x, &y, sizeof x) != 0) return ::testing::AssertionFailure() << "bits differ at '" << at << "'";
  } else if (a.is_object()) {
    if (a.size() != b.size()) return ::testing::AssertionFailure() << "member count differs at '" << at << "'";
    // Both iterators advance together. The sizes were found equal above, so ib does not pass the
    // end of b while ia is still inside a.
    for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib) {
      if (ia.key() != ib.key()) return ::testing::AssertionFailure() << "keys differ at '" << at << "'";
      // Each level adds its key or index to the path, and the first difference is handed straight
      // up, so a failure reads like "kind differs at '/objects/0/name'".
      if (auto r = Same(*ia, *ib, at + "/" + ia.key()); !r) return r;
    }
  } else if (a.is_array()) {
    if (a.size() != b.size()) return ::testing::AssertionFailure() << "length differs at '" << at << "'";
    for (size_t i = 0; i < a.size(); ++i)
      if (auto r = Same(a[i], b[i], at + "/" + std::to_string(i)); !r) return r;
  } else if (a != b) {
    // Integers, texts, booleans and null get here. Their kinds already match, so the comparison
    // sets like against like.
    return ::testing::AssertionFailure() << "values differ at '" << at << "'";
  }
  return ::testing::AssertionSuccess();
}

TEST(JsonReader, ReadsPlainTextsAsTheFullParserDoes) {
  // Among the numbers are the largest unsigned and the smallest signed 64-bit integer, and the
  // smallest and the largest positive finite double.
  const char* texts[] = {
      R"({"objects": [{"name": "Sun", "rotation": [50.0, -30.0, 0.0], "active": false}]})",
      " \t\r\n[1, -1, 0, -0, 0.0, -0.0, 18446744073709551615, -9223372036854775808] \n",
      "[1e3, 1E-3, 2.5e+2, 0.1, 0.30000000000000004, 4.9406564584124654e-324, 1.7976931348623157e308]",
      "[3.14159265358979323846264338327950288, 123456789012345678901234567890.5, 1e-320]",
      R"({"a": 1, "a": [2, {"b": null}], "c": true, "d": {}, "e": []})",  // the last of a repeated key
      R"(["", "plain", "quote \" slash \\ \/ \b\f\n\r\t"])",
      "[\"delete \x7f is plain\"]",
      R"([[1, [2, [3, []]]], [], [[]], [{"a": [4, 5, [6]]}, "x"]])",
      "\"top-level text\"",
      "42",
      "null",
  };
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    // Read gives no value when it leaves a text to the full parser, so that is checked before
    // *read is used.
    std::optional<Json> read = JsonReader::Read(text);
    ASSERT_TRUE(read.has_value());
    EXPECT_TRUE(Same(*read, Json::parse(text)));
  }
}

TEST(JsonReader, LeavesFaultsAndRareFormsToTheFullParser) {
  // 300 nested arrays are valid JSON, but deeper than Read takes on.
  const std::string deep = std::string(300, '[') + std::string(300, ']');
  // Broken text and sound text that Read does not handle get the same empty answer, so a caller
  // has to ask the full parser which it was. The two long integers lie one past the unsigned and
  // one below the signed 64-bit range.
  const std::string texts[] = {
      "", "   ", "{\"a\": 1,}", "[1 2]", "[01]", "[1.]", "[.5]", "[+1]", "[1e]", "[-]", "tru", "nul", "[true false]",
      "{\"a\" 1}", "{a: 1}", "{\"a\": 1} x", "\"unterminated", "\"raw\ttab\"", "\"bad \\x escape\"",
      "[1e400]", "[18446744073709551616]", "[-9223372036854775809]",  // out of their type's range
      "\"\\u00e9\"", "\"caf\xc3\xa9\"", "\xef\xbb\xbf{}", deep,               // valid, but not plain
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(JsonReader::Read(text).has_value());
  }
}

TEST(JsonReader, ReadsDecimalsToTheSameBitsAsTheFullParser) {
  // Short decimals take a quick path, long or far-flung ones the careful one: both must
  // land on the double a correctly rounding conversion gives.
  std::mt19937_64 random(7);
  // 9007199254740993 is 2^53 + 1, which a double can't hold; it lies halfway between two doubles
  // and rounds to the even one, 9007199254740992. 1e22 is the last power of ten that a double
  // holds exactly, and 1e23 the first that needs rounding.
  std::string text = "[0.1, 0.2, 0.3, 1e22, 1e23, 9007199254740992.0, 9007199254740993.0, 1e-22, 1e-23, 5e-324";
  for (int i = 0; i < 20000; ++i) {
    // 1 to 24 digits, so some numbers pass the 17 that are enough to identify a double.
    const int digits = 1 + static_cast<int>(random() % 24);
    // The first digit is 1 to 9, because JSON allows no leading zero before further digits.
    std::string m = std::to_string(1 + random() % 9);
    for (int d = 1; d < digits; ++d) m += static_cast<char>('0' + random() % 10);
    // At least one digit stands before the point. With m = "472", point 1 gives 4.72 and point 3
    // gives 472.0, where the 0 is added because JSON wants a digit after the point.
    const size_t point = 1 + random() % m.size();
    std::string number = (random() % 2 ? "-" : "") + m.substr(0, point) + "." + (point < m.size() ? m.substr(point) : "0");
    // A third of the numbers, roughly, get an exponent from -30 to 29.
    if (random() % 3 == 0) number += "e" + std::to_string(static_cast<int>(random() % 60) - 30);
    text += ", " + number;
  }
  // Fractions ending in zeros, "0.0" and "-0.000" among them.
  text += ", 0.0, -0.0, -0.000, 0.000e5, 50.0, 120.50, 1.2300e-3, 9007199254740992.000";
  for (int i = 0; i < 5000; ++i) {
    // Gives numbers such as 37.50000: the 1 to 6 zeros at the end add digits without changing the
    // value.
    std::string number = (random() % 2 ? "-" : "") + std::to_string(random() % 100000) + "." +
                         std::to_string(random() % 1000) + std::string(1 + random() % 6, '0');
    if (random() % 4 == 0) number += "e" + std::to_string(static_cast<int>(random() % 40) - 20);
    text += ", " + number;
  }
  text += "]";
  std::optional<Json> read = JsonReader::Read(text);
  // One number that Read turned away would leave the whole array unread, so this check covers all
  // of them at once.
  ASSERT_TRUE(read.has_value());
  EXPECT_TRUE(Same(*read, Json::parse(text)));
}

TEST(JsonReader, DismantleEmptiesAValueOfAnyDepth) {
  // Built with Json::parse below, since Read already turns away 300 levels.
  const std::string deep = std::string(1000, '[') + "1" + std::string(1000, ']');
  for (const std::string& text : {std::string(R"({"a": [1, {"b": [2, 3]}], "c": "x"})"), deep}) {
    Json value = Json::parse(text);
    JsonReader::Dismantle(value);
    // empty() is true for null as well as for an empty array or object, so the test leaves open
    // which of these remains.
    EXPECT_TRUE(value.empty());
  }
}

TEST(JsonReader, ReadsEveryShippedFileAsTheFullParserDoes) {
  int files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(STACKWAY_TEST_CONTENT)) {
    if (entry.path().extension() != ".json") continue;
    SCOPED_TRACE(entry.path().string());
    std::optional<std::string> text = Engine::Files::ReadAll(entry.path());
    ASSERT_TRUE(text.has_value());
    std::optional<Json> read = JsonReader::Read(*text);
    ASSERT_TRUE(read.has_value());
    EXPECT_TRUE(Same(*read, Json::parse(*text)));
    ++files;
  }
  // A wrong or nearly empty content folder would let the loop pass without comparing much, so at
  // least 18 files must have been read.
  EXPECT_GT(files, 17);
}

}  // namespace
