#pragma once
// Every file the program writes goes through WriteAtomic: the bytes go to a
// temporary file in the same folder, are flushed to disk, and replace the old
// file by rename, so a crash never leaves a half-written file.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

class Files {
 public:
  /// Replaces `path` with `bytes` (making missing folders); false, with an
  /// error line naming the file, when it cannot.
  static bool WriteAtomic(const std::filesystem::path& path, std::string_view bytes);
  /// Adds `text` at the end of `path` through WriteAtomic (small logs).
  static bool AppendAtomic(const std::filesystem::path& path, std::string_view text);
  /// The whole file, or nothing when it does not exist or cannot be read.
  static std::optional<std::string> ReadAll(const std::filesystem::path& path);
};

}  // namespace Engine
