// Every fuzz target, fed its committed seed corpus and every input that ever
// made it fail (tests/fuzz/regressions/NAME, one file per fault found). Under
// `./test --sanitize` this runs each of them with the sanitizers on, so a
// fault that comes back is caught without a fuzzing run.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "tests/fuzz/FuzzTarget.h"

namespace {

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class FuzzReplay : public testing::TestWithParam<std::string> {};

TEST_P(FuzzReplay, TakesItsCorpusAndEveryInputThatEverFailed) {
  const auto target = Fuzz::Targets().find(GetParam());
  ASSERT_NE(target, Fuzz::Targets().end()) << "no fuzz target " << GetParam() << " linked in";
  int seeds = 0;
  for (const char* folder : {"corpus", "regressions"}) {
    const std::filesystem::path dir = std::filesystem::path(STACKWAY_FUZZ_DIR) / folder / GetParam();
    if (!std::filesystem::is_directory(dir)) continue;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
      if (entry.is_regular_file()) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
      SCOPED_TRACE(file.string());
      const std::vector<std::uint8_t> bytes = ReadBytes(file);
      target->second(Fuzz::Bytes(bytes.data(), bytes.size()));
      if (std::string(folder) == "corpus") ++seeds;
    }
  }
  EXPECT_GT(seeds, 0) << "the seed corpus of " << GetParam() << " is empty";
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplay, testing::Values("csv", "scene", "save", "remote", "timeline"),
                         [](const auto& info) { return info.param; });

}  // namespace
