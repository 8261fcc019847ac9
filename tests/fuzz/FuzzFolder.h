#pragma once
// A scratch folder for a fuzz target that must put its input on disk (a save
// file, a level list): one per process, emptied before each input so nothing
// one input leaves behind changes how the next one runs, and removed at exit.

#include <filesystem>
#include <string>
#include <string_view>

namespace Fuzz {

class FuzzFolder {
 public:
  /// Makes stackway-fuzz-<name>-<pid> in /dev/shm, else in the temporary folder.
  explicit FuzzFolder(std::string_view name);
  ~FuzzFolder();
  FuzzFolder(const FuzzFolder&) = delete;
  FuzzFolder& operator=(const FuzzFolder&) = delete;

  /// Empties the folder and returns its path.
  const std::filesystem::path& Fresh();
  /// Writes `bytes` to `relative` inside the folder (making its parents).
  void Write(const std::filesystem::path& relative, std::string_view bytes) const;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace Fuzz
