// stackway in a browser page: the page (web/shell.js) calls main with the
// address' search part and, when the address names an input timeline, the
// path of its local copy. The address becomes the command line
// (AddressParameters.h), read exactly as the desktop reads its own; a
// refusal is shown on the page. Then the data folder is read in from the
// browser's storage, and the run is stepped once per frame of the page.
//
// A run with a frame budget (`?frames=N`) steps a fixed 1/60 s per frame as a
// headless run does, so it ends on the same picture as the desktop's
// `--headless --frames N`; otherwise the game runs in real time, as in a
// desktop window (`?seconds=S` then ends it after S seconds).

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/AddressParameters.h"
#include "app/CommandLine.h"
#include "app/ConsoleLog.h"
#include "app/Runner.h"
#include "platform/engine/BrowserStorage.h"

namespace {

constexpr const char* kDataDir = "/data";
constexpr const char* kContentDir = "/content";

EM_JS(void, ShowRefusal, (const char* text), {
  if (Module.stackwayRefused) Module.stackwayRefused(UTF8ToString(text));
});
EM_JS(void, TellRunStarted, (), {
  if (Module.stackwayStarted) Module.stackwayStarted();
});
EM_JS(void, TellFirstFrame, (), {
  if (Module.stackwayFirstFrame) Module.stackwayFirstFrame();
});
EM_JS(void, TellRunEnded, (int code), {
  if (Module.stackwayEnded) Module.stackwayEnded(code);
});

// What lives from main() to the end of the page.
struct PageRun {
  App::CommandLine line;
  std::optional<App::ConsoleLog> console;
  std::unique_ptr<App::Runner> runner;
  bool framed = false;
  bool over = false;
};
PageRun* gRun = nullptr;

void Tick() {
  PageRun& run = *gRun;
  if (run.over) return;
  bool going = false;
  if (!run.runner) {
    const Engine::BrowserStorage::State storage = Engine::BrowserStorage::state();
    if (storage == Engine::BrowserStorage::State::Loading) return;  // the profile must not load before it
    if (storage == Engine::BrowserStorage::State::Ready) Engine::BrowserStorage::KeepWrites();
    run.runner = std::make_unique<App::Runner>(run.line.settings, run.line.modules);
    going = run.runner->Start();
    TellRunStarted();
  } else {
    going = run.runner->Frame();
    if (!run.framed) {
      run.framed = true;
      TellFirstFrame();  // drawn; the browser shows it when this callback returns
    }
  }
  if (going) return;
  // Ended in this callback, so the page can still take the last frame's picture.
  run.over = true;
  const int code = run.runner->Finish();
  emscripten_cancel_main_loop();
  TellRunEnded(code);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string query = argc > 1 ? argv[1] : "";
  const std::string inputFile = argc > 2 ? argv[2] : "";
  const App::AddressArguments address = App::ArgumentsFromAddress(query, inputFile);
  if (!address.error.empty()) {
    ShowRefusal(address.error.c_str());
    return 2;
  }
  std::vector<const char*> words{"stackway"};
  for (const std::string& a : address.arguments) words.push_back(a.c_str());

  gRun = new PageRun();
  gRun->line = App::ReadCommandLine(static_cast<int>(words.size()), words.data(), {kDataDir, kContentDir});
  App::CommandLine& line = gRun->line;
  if (line.exitCode) {
    ShowRefusal(line.refusal.empty() ? "the address asks for no game" : line.refusal.c_str());
    return *line.exitCode;
  }
  App::RunSettings& settings = line.settings;
  settings.realTime = !settings.frames;
  if (!settings.seedGiven && settings.realTime) settings.seed = std::random_device{}();
  gRun->console.emplace(settings.logLevel, settings.logTime);

  Engine::BrowserStorage::Open(settings.dataDir);
  emscripten_set_main_loop(Tick, 0, false);  // at the page's refresh (requestAnimationFrame)
  return 0;
}
