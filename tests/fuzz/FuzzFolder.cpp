#include "tests/fuzz/FuzzFolder.h"

#include <fstream>
#include <system_error>
#include <unistd.h>

namespace Fuzz {

namespace {
// Memory-backed when the system has it: a fuzz run writes a file per input,
// and the atomic writes' flushes to a disk would cost more than the input itself.
std::filesystem::path ScratchRoot() {
  std::error_code ec;
  if (std::filesystem::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK) == 0) return "/dev/shm";
  return std::filesystem::temp_directory_path();
}
}  // namespace

FuzzFolder::FuzzFolder(std::string_view name)
    : path_(ScratchRoot() / ("stackway-fuzz-" + std::string(name) + "-" + std::to_string(::getpid()))) {
  std::filesystem::create_directories(path_);
}

FuzzFolder::~FuzzFolder() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

const std::filesystem::path& FuzzFolder::Fresh() {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(path_, ec)) std::filesystem::remove_all(entry, ec);
  return path_;
}

void FuzzFolder::Write(const std::filesystem::path& relative, std::string_view bytes) const {
  const std::filesystem::path file = path_ / relative;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace Fuzz
