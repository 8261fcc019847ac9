#pragma once
// Every file the program writes goes through WriteAtomic: the bytes go to a
// temporary file in the same folder, are flushed to disk, and replace the old
// file by rename, so a crash never leaves a half-written file.
//
// Files the program reads from outside (level data, the data folder's service
// files, input timelines) go through ReadPlain: only a plain file, or a link to
// one, no larger than a bound for its kind. A FIFO, a device or a folder is
// refused without being waited on, and no read allocates more than its bound.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

/// What ReadPlain found: the bytes, or why there are none.
struct FileRead {
  std::optional<std::string> text;
  /// The reason, when text is empty: "not a plain file (a FIFO)", "larger than
  /// the 64 MB allowed for level data", or the system's own reason.
  std::string error;
  /// The file (or its folder) does not exist: often no fault at all.
  bool missing = false;
};

/// The most bytes read for each kind of file.
namespace ReadBound {
inline constexpr std::size_t kLevelData = 64u << 20;     // a scene, a prefab, a text asset, the scene list
inline constexpr std::size_t kServiceFile = 1u << 20;    // remote values, ad settings, device settings
inline constexpr std::size_t kInputTimeline = 256u << 20;  // a million scripted events and more
}  // namespace ReadBound

class Files {
 public:
  /// The whole of `path` if it is a plain file of at most `maxBytes`; `kind`
  /// names the bound in the refusal ("level data"). Never blocks on a FIFO or
  /// a device and never reads past the bound.
  static FileRead ReadPlain(const std::filesystem::path& path, std::size_t maxBytes, std::string_view kind);
  /// "<path>: <error>", the one line that says why a read was refused.
  static std::string Refusal(const std::filesystem::path& path, const FileRead& read);
  /// Replaces `path` with `bytes` (making missing folders); false, with an
  /// error line naming the file, when it cannot.
  static bool WriteAtomic(const std::filesystem::path& path, std::string_view bytes);
  /// Adds `text` at the end of `path` through WriteAtomic (small logs).
  static bool AppendAtomic(const std::filesystem::path& path, std::string_view text);
  /// The whole file, or nothing when it does not exist or cannot be read.
  static std::optional<std::string> ReadAll(const std::filesystem::path& path);
};

}  // namespace Engine
