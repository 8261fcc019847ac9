#include "framework/services/ValueText.h"

#include <gtest/gtest.h>

#include <clocale>
#include <optional>
#include <string>

namespace Kestrane {
namespace {

TEST(ValueText, NumbersReadAsTheyAreWrittenOrNotAtAll) {
  struct Case { const char* text; std::optional<float> number; };
  const Case cases[] = {
      {"45", 45.0f},     {" 30.5 ", 30.5f},  {"+5", 5.0f},          {"-1.5E3", -1500.0f},
      {"1,200.5", 1200.5f}, {".5", 0.5f},    {"5.", 5.0f},          {"1e-3", 0.001f},
      {"", std::nullopt}, {"thirty", std::nullopt}, {",5", std::nullopt}, {"5,", 5.0f},
      {"1e39", std::nullopt}, {"1e", std::nullopt}, {"--1", std::nullopt}, {"+", std::nullopt},
      {"nan", std::nullopt}, {"inf", std::nullopt}, {"0x10", std::nullopt}, {"30,5.", 305.0f},
  };
  for (const Case& c : cases) EXPECT_EQ(ValueText::ParseNumber(c.text), c.number) << '"' << c.text << '"';
  for (float value : {45.0f, 30.5f, 0.1f, 1e20f, -2.75f}) {
    EXPECT_EQ(ValueText::ParseNumber(ValueText::FormatNumber(value)), value) << value;
  }
}

// A process whose C locale writes decimal commas still reads "30.5" as 30.5.
TEST(ValueText, TheCLocaleDoesNotChangeHowNumbersRead) {
  const std::string before = std::setlocale(LC_NUMERIC, nullptr);
  bool switched = false;
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"}) {
    if (std::setlocale(LC_NUMERIC, name)) {
      switched = true;
      break;
    }
  }
  const auto parsed = ValueText::ParseNumber("30.5");
  std::setlocale(LC_NUMERIC, before.c_str());
  if (!switched) GTEST_SKIP() << "no locale with a decimal comma on this machine";
  EXPECT_EQ(parsed, 30.5f);
}

}  // namespace
}  // namespace Kestrane
