#include "framework/services/ValueText.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include <unistd.h>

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

// Switches LC_NUMERIC to a locale that writes decimal commas. A machine
// that has generated none gets one of its own, built from the system's locale
// sources into the test's temporary folder.
bool SwitchToADecimalCommaLocale() {
  const char* names[] = {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"};
  for (const char* name : names)
    if (std::setlocale(LC_NUMERIC, name)) return true;
  const std::string folder = testing::TempDir() + "value-text-locales-" + std::to_string(getpid());
  const std::string build = "mkdir -p '" + folder + "' && localedef -i de_DE -f UTF-8 '" + folder +
                            "/de_DE.UTF-8' >/dev/null 2>&1";
  if (std::system(build.c_str()) != 0) return false;
  setenv("LOCPATH", folder.c_str(), 1);
  const bool switched = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
  unsetenv("LOCPATH");
  std::filesystem::remove_all(folder);  // a switched locale keeps its data mapped
  return switched;
}

// A process whose C locale writes decimal commas still reads "30.5" as 30.5.
TEST(ValueText, TheCLocaleDoesNotChangeHowNumbersRead) {
  const std::string before = std::setlocale(LC_NUMERIC, nullptr);
  const bool switched = SwitchToADecimalCommaLocale();
  const char decimalPoint = *std::localeconv()->decimal_point;
  const auto parsed = ValueText::ParseNumber("30.5");
  std::setlocale(LC_NUMERIC, before.c_str());
  ASSERT_TRUE(switched) << "no locale with a decimal comma: the locales package gives its sources";
  ASSERT_EQ(decimalPoint, ',');
  EXPECT_EQ(parsed, 30.5f);
}

}  // namespace
}  // namespace Kestrane
