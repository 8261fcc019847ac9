/*
 * Checks the lookup of text values in a JSON settings file. A lookup answers with either a value
 * or an error text, and the error has to help find the problem without leaking what the file
 * holds. The fixture gives each test an empty folder to write such a file into.
 */
#include "framework/core/Settings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

using Kestrane::Settings;

namespace {

class SettingsFile : public testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep tests that run at the same time out of each other's
    // folders.
    dir = std::filesystem::temp_directory_path() /
          ("stackway-settings-" + std::to_string(::getpid()) + "-" +
           testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  void Write(const std::string& text) { std::ofstream(dir / Settings::FileName) << text; }
  std::filesystem::path dir;
};


TEST_F(SettingsFile, FindsTextValuesByKey) {
  Write(R"({"Passphase": "secret-1", "AdAppKey": "k2", "Number": 3})");
  EXPECT_EQ(Settings::Find(dir, "Passphase").value, "secret-1");
  EXPECT_EQ(Settings::Find(dir, "AdAppKey").value, "k2");
}

TEST_F(SettingsFile, ErrorsNameTheKeyAndFileButNeverAValue) {
  struct Case {
    const char* what;
    const char* text;  // nullptr: no file
  };
  // Each text except the last contains the same marker value, so an error message that quoted the
  // file would be caught below.
  const Case cases[] = {
      {"no file", nullptr},
      {"not JSON", "{\"Passphase\": \"secret-1\""},
      {"not an object", "[\"secret-1\"]"},
      {"missing key", "{\"Other\": \"secret-1\"}"},
      {"not a text", "{\"Passphase\": 7}"},
  };
  for (const Case& c : cases) {
    // Clears the previous case's file; removing one that does not exist is no error.
    std::filesystem::remove(dir / Settings::FileName);
    if (c.text) Write(c.text);
    const Settings::Lookup found = Settings::Find(dir, "Passphase");
    EXPECT_FALSE(found.value) << c.what;
    EXPECT_NE(found.error.find("'Passphase'"), std::string::npos) << c.what << ": " << found.error;
    EXPECT_NE(found.error.find("settings.json"), std::string::npos) << c.what;
    EXPECT_EQ(found.error.find("secret-1"), std::string::npos) << c.what;
  }
}

TEST(Settings, TheShippedFileHoldsThePassPhrase) {
  EXPECT_EQ(Settings::Find(STACKWAY_TEST_CONTENT, "Passphase").value, "Velo7305");
}

}  // namespace
