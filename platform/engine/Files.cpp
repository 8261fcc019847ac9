#include "platform/engine/Files.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <csignal>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/engine/Log.h"
#include "platform/engine/ReportPace.h"

namespace Engine {

namespace {
std::mutex gWriteMutex;
std::map<std::filesystem::path, ReportPace> gWritePace;
Files::AfterWrite gAfterWrite;

double SteadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

FileWrite Fail(const std::filesystem::path& path, const char* what, std::string reason) {
  bool tell;
  {
    std::lock_guard lock(gWriteMutex);
    tell = gWritePace[path].Failure(SteadySeconds(), reason);
  }
  if (tell) Debug::LogError("cannot " + std::string(what) + " " + path.string() + ": " + reason);
  return FileWrite{std::move(reason)};
}

FileWrite Fail(const std::filesystem::path& path, const char* what) { return Fail(path, what, std::strerror(errno)); }

void Written(const std::filesystem::path& path) {
  bool recovered = false;
  Files::AfterWrite hook;
  {
    std::lock_guard lock(gWriteMutex);
    auto it = gWritePace.find(path);
    if (it != gWritePace.end()) {
      recovered = it->second.Success();
      gWritePace.erase(it);
    }
    hook = gAfterWrite;
  }
  if (recovered) Debug::Log(path.string() + " written again");
  if (hook) hook(path);
}

// A process killed while writing leaves its "<file>.tmp-<pid>" behind. Once per file and
// process, after a good write, those of processes no longer running are removed; a live
// writer's own is left alone.
void RemoveLeftovers(const std::filesystem::path& path) {
  static std::mutex mutex;
  static std::set<std::filesystem::path> cleaned;
  {
    std::lock_guard lock(mutex);
    if (!cleaned.insert(path).second) return;
  }
  const std::string prefix = path.filename().string() + ".tmp-";
  const std::filesystem::path dir = path.parent_path().empty() ? "." : path.parent_path();
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    const std::string name = entry.path().filename().string();
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
    const std::string digits = name.substr(prefix.size());
    if (digits.find_first_not_of("0123456789") != std::string::npos || digits.size() > 9) continue;
    const pid_t pid = static_cast<pid_t>(std::stol(digits));
    if (pid > 0 && ::kill(pid, 0) != 0 && errno == ESRCH) std::filesystem::remove(entry.path(), ec);
  }
}
}  // namespace

FileWrite Files::WriteAtomic(const std::filesystem::path& path, std::string_view bytes) {
  std::error_code ec;
  std::filesystem::path dir = path.parent_path();
  // A folder that cannot be made is the true reason; the open below would only say it is missing.
  if (!dir.empty() && !std::filesystem::create_directories(dir, ec) && ec) return Fail(path, "write", ec.message());
  std::filesystem::path tmp = path;
  tmp += ".tmp-" + std::to_string(::getpid());
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return Fail(path, "write");
  const char* p = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      int saved = errno;
      ::close(fd);
      ::unlink(tmp.c_str());
      errno = saved;
      return Fail(path, "write");
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  if (::fsync(fd) != 0 || ::close(fd) != 0) {
    int saved = errno;
    ::unlink(tmp.c_str());
    errno = saved;
    return Fail(path, "flush");
  }
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    int saved = errno;
    ::unlink(tmp.c_str());
    errno = saved;
    return Fail(path, "replace");
  }
  // The rename itself must reach the disk too.
  int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  RemoveLeftovers(path);
  Written(path);
  return {};
}

void Files::SetAfterWriteHook(AfterWrite hook) {
  std::lock_guard lock(gWriteMutex);
  gAfterWrite = std::move(hook);
}

namespace {
const char* KindOfFile(mode_t mode) {
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}

std::string Megabytes(std::size_t bytes) {
  if (bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MB";
  if (bytes % (1u << 10) == 0) return std::to_string(bytes >> 10) + " KB";
  return std::to_string(bytes) + " bytes";
}

// Reads what `fd` holds to its end, but never more than one byte past
// `maxBytes` (that byte tells a file larger than allowed). `sizeHint` (the
// file's length when it was looked at) sizes the buffer once; one byte more
// lets the read that finds the end land inside it. Nothing on a read error,
// with errno as the read left it.
std::optional<std::string> ReadToEnd(int fd, std::size_t sizeHint, std::size_t maxBytes) {
  std::string text(std::min(sizeHint, maxBytes) + 1, '\0');
  std::size_t got = 0;
  for (;;) {
    if (got == text.size()) {
      if (got > maxBytes) break;
      text.resize(std::min(text.size() * 2, maxBytes + 1));
    }
    const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::nullopt;
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  text.resize(got);
  return text;
}
}  // namespace

std::optional<FileRead> Files::CheckPlain(const std::filesystem::path& path, std::size_t maxBytes,
                                          std::string_view kind) {
  auto refuse = [](std::string why) { return FileRead{FileRead::Status::Unreadable, {}, std::move(why)}; };
  // Looked at before opening: opening a FIFO waits for a writer, opening a
  // device may have effects of its own. stat follows links, so a link to a
  // plain file reads as that file and a link to a FIFO is refused as one.
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    if (errno == ENOENT || errno == ENOTDIR) return FileRead{FileRead::Status::Missing, {}, std::strerror(errno)};
    return refuse(std::strerror(errno));
  }
  if (!S_ISREG(st.st_mode)) return refuse(std::string("not a plain file (") + KindOfFile(st.st_mode) + ")");
  if (static_cast<std::uintmax_t>(st.st_size) > maxBytes)
    return refuse("larger than the " + Megabytes(maxBytes) + " allowed for " + std::string(kind));
  return std::nullopt;
}

FileRead Files::ReadPlain(const std::filesystem::path& path, std::size_t maxBytes, std::string_view kind) {
  auto refuse = [](std::string why) { return FileRead{FileRead::Status::Unreadable, {}, std::move(why)}; };
  if (std::optional<FileRead> refused = CheckPlain(path, maxBytes, kind)) return std::move(*refused);
  const std::string tooLarge = "larger than the " + Megabytes(maxBytes) + " allowed for " + std::string(kind);
  struct stat st {};
  // O_NONBLOCK keeps the open from waiting should the file have been swapped
  // for a FIFO since the look; fstat then checks what was really opened.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return refuse(std::strerror(errno));
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  if (::fstat(fd, &st) != 0) return refuse(std::strerror(errno));
  if (!S_ISREG(st.st_mode)) return refuse(std::string("not a plain file (") + KindOfFile(st.st_mode) + ")");
  // A file that grew past the bound since the look is told by the byte past it.
  std::optional<std::string> text = ReadToEnd(fd, static_cast<std::size_t>(st.st_size), maxBytes);
  if (!text) return refuse(std::strerror(errno));
  if (text->size() > maxBytes) return refuse(tooLarge);
  return FileRead{FileRead::Status::Read, std::move(*text), {}};
}

FileWrite Files::AppendAtomic(const std::filesystem::path& path, std::string_view text) {
  FileRead existing = ReadPlain(path, ReadBound::kAppendLog, "a log");
  if (existing.status == FileRead::Status::Unreadable) return Fail(path, "append to", existing.reason);
  if (existing.bytes.size() + text.size() > ReadBound::kAppendLog)
    return Fail(path, "append to", "it would pass the " + Megabytes(ReadBound::kAppendLog) + " allowed for a log");
  existing.bytes.append(text);
  return WriteAtomic(path, existing.bytes);
}

std::string Files::Refusal(const std::filesystem::path& path, const FileRead& read) {
  return path.string() + ": " + read.reason;
}

FileRead Files::Read(const std::filesystem::path& path) {
  auto unreadable = [](std::string reason) { return FileRead{FileRead::Status::Unreadable, {}, std::move(reason)}; };
  // Not blocking: a FIFO in the file's place must not hold the program up.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    // A file where a folder of the path should be: nothing can be there either.
    if (errno == ENOENT || errno == ENOTDIR) return FileRead{};
    return unreadable(std::strerror(errno));
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    const int why = errno;
    const bool folder = S_ISDIR(st.st_mode);
    ::close(fd);
    if (folder) return unreadable(std::strerror(EISDIR));
    return unreadable(st.st_mode != 0 ? "not a plain file" : std::strerror(why));
  }
  // Unbounded: a file that grows meanwhile is read whole all the same.
  const std::size_t hint = st.st_size > 0 ? static_cast<std::size_t>(st.st_size) : 4095;
  std::optional<std::string> text = ReadToEnd(fd, hint, std::numeric_limits<std::size_t>::max() - 1);
  const int why = errno;
  ::close(fd);
  if (!text) return unreadable(std::strerror(why));
  return FileRead{FileRead::Status::Read, std::move(*text), {}};
}

std::optional<std::string> Files::ReadAll(const std::filesystem::path& path) {
  FileRead read = Read(path);
  if (!read.ok()) return std::nullopt;
  return std::move(read.bytes);
}

}  // namespace Engine
