// Every level played by the autoplay bot, one after another in one process,
// round after round: the long workload of the replay speed comparison between
// the desktop program and the web build's node program. Each round does the
// same work (headless, seed 0, the game's own flow), so the first round shows
// what a process pays once (under node, compiling the program) and the later
// rounds the speed a long session settles at.
//
//   stackway_every_level [--rounds N] [--levels 1,3,17] [--data-dir DIR] [--content DIR]
//
// Prints each level's outcome line, then one line per round:
//
//   round 2: 17 levels, 17 success, 718.4 s simulated in 2.61 s wall (275x)
//
// Exits 1 when a level did not end in success, or a line was logged at error level.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/AppModule.h"
#include "app/Paths.h"
#include "app/Runner.h"
#include "bench/common/LevelRun.h"
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"

int main(int argc, char** argv) {
  int rounds = 3;
  std::vector<int> levels;
  std::string dataArg, contentArg;
  CLI::App cli{"Plays every level with the autoplay bot in one process, round after round, and times each round."};
  cli.add_option("--rounds", rounds, "Rounds of every level")->check(CLI::PositiveNumber);
  cli.add_option("--levels", levels, "Levels to play (default: every level after the boot scene)")
      ->delimiter(',')
      ->check(CLI::PositiveNumber);
  cli.add_option("--data-dir", dataArg, "Folder for the save file, preferences and logs (emptied first)");
  cli.add_option("--content", contentArg, "Level data folder")->check(CLI::ExistingDirectory);
  CLI11_PARSE(cli, argc, argv);

  const std::filesystem::path content =
      contentArg.empty() ? App::DefaultContentDir(argv[0]) : std::filesystem::path(contentArg);
  const int scenes = Bench::SceneCount(content);
  if (levels.empty())
    for (int level = 1; level < scenes; ++level) levels.push_back(level);
  for (int level : levels)
    if (level >= scenes) {
      std::fprintf(stderr, "error: %s lists no level %d\n", (content / "scenes.json").c_str(), level);
      return 2;
    }
  const std::filesystem::path data =
      dataArg.empty() ? std::filesystem::temp_directory_path() / "stackway-every-level" : std::filesystem::path(dataArg);

  int errors = 0;
  const Engine::Connection sink = Engine::Log::AddSink([&](Engine::LogLevel level, std::string_view text) {
    if (level != Engine::LogLevel::Error) return;
    if (++errors <= 20) std::fprintf(stderr, "[error] %.*s\n", static_cast<int>(text.size()), text.data());
  });

  int failures = 0;
  for (int round = 1; round <= rounds; ++round) {
    double simulated = 0, wall = 0;
    int successes = 0;
    for (int level : levels) {
      // Every run starts from no profile, as a run of the program with a fresh data folder does.
      std::filesystem::remove_all(data);
      App::RunSettings settings;
      settings.headless = true;
      settings.contentDir = content;
      settings.dataDir = data;
      settings.logLevel = Engine::LogLevel::Error;
      settings.level = level;
      auto modules = App::MakeModules();
      CLI::App options;
      for (auto& m : modules) m->AddOptions(options, settings);
      options.parse(std::vector<std::string>{"--autoplay"});
      const auto run = Bench::PlayTimed(settings, std::move(modules));
      if (!run) return 2;
      wall += run->wallSeconds;
      simulated += run->record.seconds;
      if (run->code == 0 && run->record.outcome == Engine::RunOutcome::Success) ++successes;
      else ++failures;
      if (App::Runner::Interrupted()) return 1;
    }
    std::printf("round %d: %zu levels, %d success, %.1f s simulated in %.3f s wall (%.0fx)\n", round, levels.size(),
                successes, simulated, wall, wall > 0 ? simulated / wall : 0.0);
    std::fflush(stdout);
  }
  std::filesystem::remove_all(data);
  return failures == 0 && errors == 0 ? 0 : 1;
}
