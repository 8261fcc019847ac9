#pragma once
// Where the program finds its content and keeps its data by default.

#include <filesystem>

namespace App {

/// $XDG_DATA_HOME/stackway, else ~/.local/share/stackway.
std::filesystem::path DefaultDataDir();
/// The installed content (<prefix>/share/stackway/content next to the
/// program), else the source tree's content/ the program was built from.
std::filesystem::path DefaultContentDir(const char* argv0);

}  // namespace App
