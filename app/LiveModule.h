#pragma once
// Loads the live module (LiveBackends.h) once per process, on first need, and
// only from the program's own place: its real path (/proc/self/exe), never a
// search path or the working folder. An installed program (bin/stackway)
// finds it in the library folder of its prefix (lib/stackway/), a program in
// the build tree right beside itself.

#include <optional>
#include <string>

#include "app/LiveBackends.h"

namespace App {

class LiveModule {
 public:
  /// Loads the module if that was not tried yet. Null when it cannot be
  /// loaded, with a message naming its path and the loader's reason in `error`.
  static const LiveBackends* Load(std::string* error);
  /// For a module's Check(): the refusal of a run that needs the live backends
  /// when the module cannot be loaded.
  static std::optional<std::string> Check();
  /// The loaded module's backends; only after Check() or Load() succeeded.
  static const LiveBackends& Get();
};

}  // namespace App
