/*
 * Keeps the process-wide registry of log sinks, passes each written line to them, and records
 * lines for LogCapture through a sink of its own. The mutex covers access to the registry but is
 * released before the sinks run, so a sink may itself log or add and remove sinks without
 * deadlock.
 */
#include "platform/engine/Log.h"

#include <cstdio>
#include <memory>
#include <mutex>

namespace Engine {
namespace {
struct Sinks {
  std::mutex mutex;
  // Shared ownership lets Write finish calling a sink that is removed after the list was copied.
  std::vector<std::pair<uint64_t, std::shared_ptr<Log::Sink>>> list;
  uint64_t next = 0;
};
Sinks& sinks() {
  static Sinks* s = new Sinks;   // outlives every static that may still log at exit
  return *s;
}
}  // namespace

std::string_view LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "info";
}

Connection Log::AddSink(Sink sink) {
  auto& s = sinks();
  std::lock_guard lock(s.mutex);
  uint64_t id = ++s.next;
  s.list.emplace_back(id, std::make_shared<Sink>(std::move(sink)));
  return Connection([id] {
    auto& s = sinks();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.list, [id](auto& e) { return e.first == id; });
  });
}

void Log::Write(LogLevel level, std::string_view text) {
  auto& s = sinks();
  std::vector<std::shared_ptr<Sink>> targets;
  {
    std::lock_guard lock(s.mutex);
    targets.reserve(s.list.size());
    for (auto& e : s.list) targets.push_back(e.second);
  }
  if (targets.empty()) {
    // The view need not end in a null character, hence the explicit length.
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level).data(), int(text.size()), text.data());
    return;
  }
  for (auto& t : targets) (*t)(level, text);
}

// sink_ is declared after lines_, so it is destroyed first and the sink is unregistered while
// lines_ still exists.
LogCapture::LogCapture()
    : sink_(Log::AddSink([this](LogLevel level, std::string_view text) { lines_.push_back({level, std::string(text)}); })) {}

std::vector<std::string> LogCapture::texts() const {
  std::vector<std::string> out;
  for (auto& l : lines_) out.push_back(l.text);
  return out;
}

std::vector<std::string> LogCapture::texts(LogLevel level) const {
  std::vector<std::string> out;
  for (auto& l : lines_)
    if (l.level == level) out.push_back(l.text);
  return out;
}

bool LogCapture::Contains(std::string_view text) const {
  for (auto& l : lines_)
    if (l.text == text) return true;
  return false;
}

size_t LogCapture::Count(LogLevel level) const {
  size_t n = 0;
  for (auto& l : lines_) n += l.level == level;
  return n;
}

}  // namespace Engine
