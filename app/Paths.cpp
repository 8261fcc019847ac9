/*
 * Picks the default data and content folders, falling back step by step when a candidate does not
 * qualify.
 */
#include "app/Paths.h"

#include <cstdlib>
#include <system_error>
#include <unistd.h>

namespace App {

std::filesystem::path DefaultDataDir() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // An unset, empty or relative value falls through to HOME; /data gives /data/stackway.
  if (xdg && *xdg && std::filesystem::path(xdg).is_absolute()) return std::filesystem::path(xdg) / "stackway";
  const char* home = std::getenv("HOME");
  if (home && *home) return std::filesystem::path(home) / ".local" / "share" / "stackway";
  return std::filesystem::current_path() / ".stackway";
}

std::filesystem::path DefaultContentDir(const char* argv0) {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec && argv0) exe = std::filesystem::absolute(argv0, ec);
  if (!exe.empty()) {
    // A program at /usr/bin/stackway looks in /usr/share/stackway/content, which counts only if it
    // holds scenes.json.
    std::filesystem::path installed = exe.parent_path().parent_path() / "share" / "stackway" / "content";
    if (std::filesystem::is_regular_file(installed / "scenes.json", ec)) return installed;
  }
  return STACKWAY_SOURCE_CONTENT;
}

}  // namespace App
