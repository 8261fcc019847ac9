/*
 * Builds the parser, runs it and returns the settings together with the modules that took part.
 * Options write straight into the settings or into the modules' own members, so the modules are
 * made first and handed back with their parsed values. After a good parse the folders are settled,
 * and then each module may refuse the run. A set exit code tells the caller to stop; without one
 * the run goes on.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <map>

#include "app/NumberOption.h"
#include "platform/engine/Application.h"

namespace App {

namespace {
// A run may last up to about 31 years of simulated time: any budget a script
// means, and far from where a double's sum of frame times stops counting.
constexpr double kMostSeconds = 1e9;
}  // namespace

CommandLine ReadCommandLine(int argc, const char* const* argv, const DefaultFolders& defaults) {
  CommandLine line;
  RunSettings& settings = line.settings;
  line.modules = MakeModules();

  CLI::App cli{"Stackway: hold to drive, let go to stop, collect boxes, cash them in.", "stackway"};
  cli.set_version_flag("--version", Engine::Application::productName() + " " + Engine::Application::version());
  cli.add_flag("--headless", settings.headless, "Run without a window at a fixed 1/60 s frame time");
  constexpr int kMostFrames = std::numeric_limits<int>::max();
  AddNumberOption(cli, "--frames", settings.frames, "Stop after N frames", 0, kMostFrames);
  AddNumberOption(cli, "--seconds", settings.seconds, "Stop after S seconds of simulated time", 0.0, kMostSeconds);
  AddNumberOption(cli, "--level", settings.level, "Scene index to start with", 0, std::numeric_limits<int>::max());
  std::string dataDir, contentDir;
  // A folder that does not exist yet is made; anything else in its place is refused.
  cli.add_option("--data-dir", dataDir, "Folder for the save file, preferences and logs")
      ->check(CLI::Validator(
          [](std::string& dir) {
            // The error_code form does not throw; a missing path yields a status that does not
            // exist, and so passes. Returning an empty string means accepted.
            std::error_code ec;
            const auto status = std::filesystem::status(dir, ec);
            // An empty name must not pass, because further down an empty string means the option
            // was not given.
            if (dir.empty()) return std::string("an empty folder name");
            if (std::filesystem::exists(status) && !std::filesystem::is_directory(status))
              return "\"" + dir + "\" is not a folder";
            return std::string();
          },
          "DIR"));
  cli.add_option("--content", contentDir, "Level data folder (default: the installed or source content/)")
      ->check(CLI::ExistingDirectory);
  AddNumberOption(cli, "--seed", settings.seed, "Seed of the random ranges (default 0 headless, else the clock)",
                  std::uint32_t{0}, std::numeric_limits<std::uint32_t>::max());
  std::map<std::string, Engine::LogLevel> levels{
      {"info", Engine::LogLevel::Info}, {"warning", Engine::LogLevel::Warning}, {"error", Engine::LogLevel::Error}};
  cli.add_option("--log-level", settings.logLevel, "Least important log lines shown: info, warning or error")
      ->transform(CLI::CheckedTransformer(levels, CLI::ignore_case))
      ->option_text("info|warning|error");
  cli.add_flag("--log-time", settings.logTime, "Start each log line with [f=FRAME t=SECONDS]");
  cli.add_flag("--validate", settings.validate, "Load every scene and prefab under the content folder and report faults");
  // Must come before the parse, which would otherwise refuse the modules' options as unknown.
  for (auto& m : line.modules) m->AddOptions(cli, settings);

  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // Help and version end well; every other parse fault exits with 2.
    const int code = cli.exit(e);
    line.exitCode = code == 0 ? 0 : 2;
    if (code != 0) line.refusal = e.what();
    return line;
  }
  // Tells a typed "--seed 0" from no seed at all, which the value alone cannot.
  settings.seedGiven = cli.count("--seed") > 0;
  // A typed relative folder is fixed against the working directory of this moment; the defaults
  // are taken as they come.
  settings.dataDir = dataDir.empty() ? defaults.dataDir : std::filesystem::absolute(dataDir);
  settings.contentDir = contentDir.empty() ? defaults.contentDir : std::filesystem::absolute(contentDir);
  // Checks come last so that they see the finished settings; the first refusal ends them.
  for (auto& m : line.modules)
    if (auto refusal = m->Check(settings)) {
      std::fprintf(stderr, "error: %s\nRun with --help for more information.\n", refusal->c_str());
      line.exitCode = 2;
      line.refusal = *refusal;
      return line;
    }
  return line;
}

}  // namespace App
