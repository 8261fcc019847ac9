#pragma once
// Every file the program writes goes through WriteAtomic: the bytes go to a
// temporary file in the same folder, are flushed to disk, and replace the old
// file by rename, so a crash never leaves a half-written file. A platform whose
// files live elsewhere too (a browser's database) hears of each replaced file
// through the after-write hook.
//
// A failed write is reported in the log with the file and the system's own
// reason; a file that keeps failing is reported again at most once a minute,
// and once when a write of it succeeds again, so a full disk costs a few lines,
// not one a frame.
//
// Reads say why they failed: a file that is not there is not a file that could
// not be read, and only the second is a fault worth a message.
//
// Files the program reads from outside (level data, the data folder's service
// files, input timelines) go through ReadPlain: only a plain file, or a link to
// one, no larger than a bound for its kind, and no read past the bound.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

/// What reading a whole file found.
struct FileRead {
  enum class Status { Read, Missing, Unreadable };
  Status status = Status::Missing;
  /// The file's bytes (Read).
  std::string bytes;
  /// The system's reason (Unreadable), e.g. "Permission denied".
  std::string reason;

  bool ok() const { return status == Status::Read; }
};

/// What writing a file came to; converts to true when the file was replaced.
struct FileWrite {
  /// Empty when the write succeeded, else the system's reason.
  std::string reason;

  bool ok() const { return reason.empty(); }
  explicit operator bool() const { return ok(); }
};

/// The most bytes ReadPlain reads for each kind of file.
namespace ReadBound {
inline constexpr std::size_t kLevelData = 64u << 20;       // a scene, a prefab, a text asset, a font, the scene list
inline constexpr std::size_t kServiceFile = 1u << 20;      // remote values, ad settings, device settings
inline constexpr std::size_t kInputTimeline = 256u << 20;  // a million scripted events and more
inline constexpr std::size_t kSound = 256u << 20;          // a sound file of the content
inline constexpr std::size_t kAppendLog = 16u << 20;       // a log AppendAtomic extends (one run's events)
}  // namespace ReadBound

class Files {
 public:
  /// As Read, and Unreadable too when the file holds more than `maxBytes`
  /// ("larger than the 64 MB allowed for level data"; `kind` names the bound).
  /// What is no plain file is named: "not a plain file (a FIFO)".
  static FileRead ReadPlain(const std::filesystem::path& path, std::size_t maxBytes, std::string_view kind);
  /// Why `path` may not be read as above, or nothing when it is a plain file
  /// within the bound (for readers of their own, such as the sound decoder's).
  static std::optional<FileRead> CheckPlain(const std::filesystem::path& path, std::size_t maxBytes,
                                            std::string_view kind);
  /// "<path>: <reason>", the one line that says why a read found nothing.
  static std::string Refusal(const std::filesystem::path& path, const FileRead& read);
  /// Replaces `path` with `bytes` (making missing folders). A failure is
  /// logged as above and its reason returned.
  static FileWrite WriteAtomic(const std::filesystem::path& path, std::string_view bytes);
  /// Adds `text` at the end of `path` through WriteAtomic (small logs; a
  /// missing file is begun). What is there but cannot be read, or would pass
  /// ReadBound::kAppendLog, is left as it is and the append fails with why:
  /// a log is never replaced by its newest lines alone.
  static FileWrite AppendAtomic(const std::filesystem::path& path, std::string_view text);
  /// Reads the whole file. Missing when nothing is there (nor can be: a file
  /// stands where a folder of the path should); Unreadable, with the
  /// reason, when something is there that cannot be read: no permission, an I/O
  /// error, a folder or another file that is not a plain file (never waited on).
  static FileRead Read(const std::filesystem::path& path);
  /// The whole file, or nothing when it does not exist or cannot be read.
  static std::optional<std::string> ReadAll(const std::filesystem::path& path);

  /// Called with each file that WriteAtomic has replaced (one hook; empty: none).
  using AfterWrite = std::function<void(const std::filesystem::path&)>;
  static void SetAfterWriteHook(AfterWrite hook);
};

}  // namespace Engine
