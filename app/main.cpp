// stackway: the game's program. Reads the command line, then either checks
// the content (--validate) or runs the game (Runner.h).

#include <CLI/CLI.hpp>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <random>

#include "app/AppModule.h"
#include "app/ConsoleLog.h"
#include "app/NumberOption.h"
#include "app/Paths.h"
#include "app/Runner.h"
#include "platform/engine/Application.h"
#include "platform/engine/ContentValidator.h"
#include "platform/engine/Printable.h"

namespace {

// A run may last up to about 31 years of simulated time: any budget a script
// means, and far from where a double's sum of frame times stops counting.
constexpr double kMostSeconds = 1e9;

int Validate(const App::RunSettings& s) {
  Engine::ValidationReport report = Engine::ContentValidator::Validate(s.contentDir);
  for (auto& fault : report.faults) std::fprintf(stderr, "%s\n", Engine::Printable(fault, 2000).c_str());
  std::printf("validation: %d scenes, %d prefabs, %zu faults\n", report.scenes, report.prefabs, report.faults.size());
  return report.ok() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  App::RunSettings settings;
  auto modules = App::MakeModules();

  CLI::App cli{"Stackway: hold to drive, let go to stop, collect boxes, cash them in.", "stackway"};
  cli.set_version_flag("--version", Engine::Application::productName() + " " + Engine::Application::version());
  cli.add_flag("--headless", settings.headless, "Run without a window at a fixed 1/60 s frame time");
  constexpr int kMostFrames = std::numeric_limits<int>::max();
  App::AddNumberOption(cli, "--frames", settings.frames, "Stop after N frames", 0, kMostFrames);
  App::AddNumberOption(cli, "--seconds", settings.seconds, "Stop after S seconds of simulated time", 0.0, kMostSeconds);
  App::AddNumberOption(cli, "--level", settings.level, "Scene index to start with", 0, std::numeric_limits<int>::max());
  std::string dataDir, contentDir;
  // A folder that does not exist yet is made; anything else in its place is refused.
  cli.add_option("--data-dir", dataDir, "Folder for the save file, preferences and logs")
      ->check(CLI::Validator(
          [](std::string& dir) {
            std::error_code ec;
            const auto status = std::filesystem::status(dir, ec);
            if (dir.empty()) return std::string("an empty folder name");
            if (std::filesystem::exists(status) && !std::filesystem::is_directory(status))
              return "\"" + dir + "\" is not a folder";
            return std::string();
          },
          "DIR"));
  cli.add_option("--content", contentDir, "Level data folder (default: the installed or source content/)")
      ->check(CLI::ExistingDirectory);
  App::AddNumberOption(cli, "--seed", settings.seed, "Seed of the random ranges (default 0 headless, else the clock)",
                       std::uint32_t{0}, std::numeric_limits<std::uint32_t>::max());
  std::map<std::string, Engine::LogLevel> levels{
      {"info", Engine::LogLevel::Info}, {"warning", Engine::LogLevel::Warning}, {"error", Engine::LogLevel::Error}};
  cli.add_option("--log-level", settings.logLevel, "Least important log lines shown: info, warning or error")
      ->transform(CLI::CheckedTransformer(levels, CLI::ignore_case))
      ->option_text("info|warning|error");
  cli.add_flag("--log-time", settings.logTime, "Start each log line with [f=FRAME t=SECONDS]");
  cli.add_flag("--validate", settings.validate, "Load every scene and prefab under the content folder and report faults");
  for (auto& m : modules) m->AddOptions(cli, settings);

  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // Help and version end well; every other parse fault exits with 2.
    int code = cli.exit(e);
    return code == 0 ? 0 : 2;
  }
  settings.seedGiven = cli.count("--seed") > 0;
  settings.dataDir = dataDir.empty() ? App::DefaultDataDir() : std::filesystem::absolute(dataDir);
  settings.contentDir = contentDir.empty() ? App::DefaultContentDir(argv[0]) : std::filesystem::absolute(contentDir);
  for (auto& m : modules)
    if (auto refusal = m->Check(settings)) {
      std::fprintf(stderr, "error: %s\nRun with --help for more information.\n", refusal->c_str());
      return 2;
    }

  if (settings.validate) return Validate(settings);

  App::ConsoleLog console(settings.logLevel, settings.logTime);
  bool window = false;
  for (auto& m : modules) window = window || m->OffersWindow();
  if (!settings.headless && !window) {
    Engine::Debug::LogWarning("this build has no window backend; running headless in real time");
    settings.headless = true;
    settings.realTime = true;
  } else if (!settings.headless) {
    settings.realTime = true;
  }
  if (!settings.seedGiven && !settings.headless) settings.seed = std::random_device{}();
  return App::Runner(settings, modules).Run();
}
