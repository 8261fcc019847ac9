// stackway: the game's program. Reads the command line, then either checks
// the content (--validate) or runs the game (Runner.h).

#include <cstdio>
#include <random>

#include "app/CommandLine.h"
#include "app/ConsoleLog.h"
#include "app/Paths.h"
#include "app/Runner.h"
#include "platform/engine/ContentValidator.h"
#include "platform/engine/Log.h"
#include "platform/engine/Printable.h"

namespace {

// Faults go to stderr and the summary to stdout, so either can be redirected alone; the exit code
// is 0 only when the report is ok.
int Validate(const App::RunSettings& s) {
  Engine::ValidationReport report = Engine::ContentValidator::Validate(s.contentDir);
  for (auto& fault : report.faults) std::fprintf(stderr, "%s\n", Engine::Printable(fault, 2000).c_str());
  std::printf("validation: %d scenes, %d prefabs, %zu faults\n", report.scenes, report.prefabs, report.faults.size());
  return report.ok() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  App::CommandLine line = App::ReadCommandLine(argc, argv, {App::DefaultDataDir(), App::DefaultContentDir(argv[0])});
  // Tests whether a code is present, not its value: an exit code of 0 also ends the program here.
  if (line.exitCode) return *line.exitCode;
  App::RunSettings& settings = line.settings;
  if (settings.validate) return Validate(settings);

  // Built before the window check so that its warning comes after the log settings are applied.
  App::ConsoleLog console(settings.logLevel, settings.logTime);
  bool window = false;
  // One module offering a window is enough; once one has, the rest are not asked.
  for (auto& m : line.modules) window = window || m->OffersWindow();
  if (!settings.headless && !window) {
    Engine::Debug::LogWarning("this build has no window backend; running headless in real time");
    settings.headless = true;
    settings.realTime = true;
  } else if (!settings.headless) {
    settings.realTime = true;
  }
  // Must follow the window check: a run that fell back to headless counts as headless here and
  // keeps the seed from its settings, as does one given a seed.
  if (!settings.seedGiven && !settings.headless) settings.seed = std::random_device{}();
  return App::Runner(settings, line.modules).Run();
}
