#include "app/CommandLine.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <map>
#include <sstream>

#include "platform/engine/Application.h"

namespace App {

CommandLine ReadCommandLine(int argc, const char* const* argv, const DefaultFolders& defaults) {
  CommandLine line;
  RunSettings& settings = line.settings;
  line.modules = MakeModules();

  CLI::App cli{"Stackway: hold to drive, let go to stop, collect boxes, cash them in.", "stackway"};
  cli.set_version_flag("--version", Engine::Application::productName() + " " + Engine::Application::version());
  cli.add_flag("--headless", settings.headless, "Run without a window at a fixed 1/60 s frame time");
  cli.add_option("--frames", settings.frames, "Stop after N frames")->check(CLI::NonNegativeNumber);
  cli.add_option("--seconds", settings.seconds, "Stop after S seconds of simulated time")->check(CLI::NonNegativeNumber);
  cli.add_option("--level", settings.level, "Scene index to start with")->check(CLI::NonNegativeNumber);
  std::string dataDir, contentDir;
  cli.add_option("--data-dir", dataDir, "Folder for the save file, preferences and logs");
  cli.add_option("--content", contentDir, "Level data folder (default: the installed or source content/)")
      ->check(CLI::ExistingDirectory);
  cli.add_option("--seed", settings.seed, "Seed of the random ranges (default 0 headless, else the clock)");
  std::map<std::string, Engine::LogLevel> levels{
      {"info", Engine::LogLevel::Info}, {"warning", Engine::LogLevel::Warning}, {"error", Engine::LogLevel::Error}};
  cli.add_option("--log-level", settings.logLevel, "Least important log lines shown: info, warning or error")
      ->transform(CLI::CheckedTransformer(levels, CLI::ignore_case))
      ->option_text("info|warning|error");
  cli.add_flag("--log-time", settings.logTime, "Start each log line with [f=FRAME t=SECONDS]");
  cli.add_flag("--validate", settings.validate, "Load every scene and prefab under the content folder and report faults");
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
  settings.seedGiven = cli.count("--seed") > 0;
  settings.dataDir = dataDir.empty() ? defaults.dataDir : std::filesystem::absolute(dataDir);
  settings.contentDir = contentDir.empty() ? defaults.contentDir : std::filesystem::absolute(contentDir);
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
