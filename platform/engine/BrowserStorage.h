#pragma once
// The data folder of the browser build, kept in the browser's storage
// (IndexedDB through emscripten's IDBFS). The folder lives in memory while the
// page runs; at start its stored copy is read in, before anything (the
// profile, the preferences) reads a file, and after every good atomic write
// (temporary file, then rename, both in memory) the folder is copied out in
// one IndexedDB transaction, so a tab closed at any moment leaves the stored
// copy as it was before or after that write, never between. Copies out that
// are asked for while one runs are folded into one more afterwards.
//
// A browser that refuses storage (private browsing, no quota, no IndexedDB)
// still plays on the in-memory folder; the page then shows once that progress
// will not be kept.

#include <filesystem>

namespace Engine {

class BrowserStorage {
 public:
  enum class State { Loading, Ready, Refused };

  /// Mounts `dir` and starts reading the stored copy in; State::Loading until done.
  static void Open(const std::filesystem::path& dir);
  static State state();
  /// From now on every good write is copied out (Files::SetAfterWriteHook).
  static void KeepWrites();
};

}  // namespace Engine
