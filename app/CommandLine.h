#pragma once
// The command line of every program (the desktop's and the browser's): the
// common options, each module's own, then each module's checks. Help,
// version and refusals are printed as CLI11 prints them; a refusal's text is
// kept too, for a page to show.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/AppModule.h"
#include "app/RunSettings.h"

namespace App {

struct CommandLine {
  RunSettings settings;
  std::vector<std::unique_ptr<AppModule>> modules;
  /// Set when the program ends here: 0 after --help or --version, 2 for a bad command line.
  std::optional<int> exitCode;
  /// Why the command line was refused (empty otherwise).
  std::string refusal;
};

/// Where data and content go when the command line does not say.
struct DefaultFolders {
  std::filesystem::path dataDir;
  std::filesystem::path contentDir;
};

CommandLine ReadCommandLine(int argc, const char* const* argv, const DefaultFolders& defaults);

}  // namespace App
