// The soak: the program's own run loop (app/Runner.h, the same modules as
// `stackway --headless --autoplay`) plays level after level in one process
// with random seeds, the way a long session would, and watches what a leak or
// a fault would show: the resident memory peak of each block of runs, and
// every line logged at error level. Runs take turns between the two flows: the
// game's own (the level straight from the scene list) and the framework's (its
// boot scene, then the profile's level).
//
//   stackway_soak [--runs N] [--seed S] [--csv FILE] [--content DIR]
//
// Levels are every scene of the scene list after the first (the boot scene),
// in turn, each in both flows. Prints one line per block of 100 runs and a summary; exits 1 when
// anything was logged at error level, the peak of the last block exceeds the
// first block's by more than 10 %, or the soak was interrupted (it stops after
// the run under way).
#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <unistd.h>

#include "app/AppModule.h"
#include "app/Paths.h"
#include "app/Runner.h"
#include "bench/common/LevelRun.h"
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"

namespace {

constexpr int kBlock = 100;

/// The process's resident memory peak since the last reset, in KiB.
long PeakKiB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  return -1;
}

/// Starts a new peak from the current resident size.
void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

}  // namespace

int main(int argc, char** argv) {
  int runs = 1000;
  std::uint32_t seed = 1;
  std::string csv, contentArg;
  CLI::App cli{"Plays every level with the autoplay bot, many times in one process, and watches memory and errors."};
  cli.add_option("--runs", runs, "Level runs")->check(CLI::PositiveNumber);
  cli.add_option("--seed", seed, "Seed of the run seeds");
  cli.add_option("--csv", csv, "Append one line per block to this CSV file");
  cli.add_option("--content", contentArg, "Level data folder")->check(CLI::ExistingDirectory);
  CLI11_PARSE(cli, argc, argv);

  const std::filesystem::path content = contentArg.empty() ? App::DefaultContentDir(argv[0]) : std::filesystem::path(contentArg);
  const int levels = Bench::SceneCount(content) - 1;
  if (levels < 1) {
    std::fprintf(stderr, "error: %s lists no level after the boot scene\n", (content / "scenes.json").c_str());
    return 2;
  }
  const std::filesystem::path data = std::filesystem::temp_directory_path() / ("stackway-soak-" + std::to_string(::getpid()));

  int errors = 0;
  const Engine::Connection sink = Engine::Log::AddSink([&](Engine::LogLevel level, std::string_view text) {
    if (level != Engine::LogLevel::Error) return;
    if (++errors <= 20) std::fprintf(stderr, "[error] %.*s\n", static_cast<int>(text.size()), text.data());
  });

  std::mt19937 random(seed);
  std::map<std::string, int> outcomes;
  double simulated = 0, wall = 0;
  long firstPeak = 0, lastPeak = 0;
  std::ofstream table;
  if (!csv.empty()) {
    const bool fresh = !std::filesystem::exists(csv);
    table.open(csv, std::ios::app);
    if (fresh) table << "block,runs,peak_rss_kib,simulated_s,wall_s,speedup,errors\n";
  }
  ResetPeak();
  double blockSimulated = 0, blockWall = 0;
  bool interrupted = false;
  for (int run = 0; run < runs; ++run) {
    App::RunSettings settings;
    settings.headless = true;
    const char* flow = run % 2 == 0 ? "game" : "framework";
    const std::string level = std::to_string(1 + (run / 2) % levels);
    settings.seed = random();
    settings.seedGiven = true;
    settings.contentDir = content;
    settings.dataDir = data;
    settings.logLevel = Engine::LogLevel::Error;
    auto modules = App::MakeModules();
    // The level as the program's own command line gives it: the framework flow
    // reads it as the profile's level only when it was given there.
    CLI::App options;
    options.add_option("--level", settings.level);
    for (auto& m : modules) m->AddOptions(options, settings);
    // CLI11 reads the arguments from the back.
    options.parse(std::vector<std::string>{level, "--level", flow, "--flow", "--autoplay"});
    // The outcome line goes to stdout; keep it, it is the run's record.
    const auto played = Bench::PlayTimed(settings, std::move(modules));
    if (!played) return 2;
    const Bench::RunRecord& record = played->record;
    const double seconds = played->wallSeconds;
    if (played->code != 0) ++errors;
    ++outcomes[std::string(flow) + (record.outcome == Engine::RunOutcome::Success   ? " success"
                                    : record.outcome == Engine::RunOutcome::Failure ? " failure"
                                                                                    : " running")];
    blockWall += seconds;
    blockSimulated += record.seconds;
    simulated += record.seconds;
    wall += seconds;

    const bool stopping = App::Runner::Interrupted();
    if ((run + 1) % kBlock == 0 || run + 1 == runs || stopping) {
      const long peak = PeakKiB();
      if (run < kBlock) firstPeak = peak;
      lastPeak = peak;
      std::fprintf(stderr, "runs %d-%d: peak RSS %ld KiB, %.0f s simulated in %.1f s wall, errors so far %d\n",
                   run / kBlock * kBlock + 1, run + 1, peak, blockSimulated, blockWall, errors);
      if (table.is_open())
        table << (run / kBlock + 1) << ',' << run + 1 << ',' << peak << ',' << blockSimulated << ',' << blockWall
              << ',' << (blockWall > 0 ? blockSimulated / blockWall : 0) << ',' << errors << '\n';
      blockWall = blockSimulated = 0;
      ResetPeak();
    }
    if (stopping) {
      std::fprintf(stderr, "interrupted after %d runs\n", run + 1);
      runs = run + 1;
      interrupted = true;
      break;
    }
  }
  std::filesystem::remove_all(data);
  std::fprintf(stderr,
               "%d runs of %d levels: game flow %d success, %d failure, %d running; framework flow %d success, "
               "%d failure, %d running; %.0f s simulated in %.1f s wall (%.0fx); %d errors\n",
               runs, levels, outcomes["game success"], outcomes["game failure"], outcomes["game running"],
               outcomes["framework success"], outcomes["framework failure"], outcomes["framework running"], simulated,
               wall, wall > 0 ? simulated / wall : 0.0, errors);
  std::fprintf(stderr, "peak RSS first %d runs %ld KiB, last %ld KiB\n", kBlock, firstPeak, lastPeak);
  const bool flat = lastPeak <= firstPeak + firstPeak / 10;
  return errors == 0 && flat && !interrupted ? 0 : 1;
}
