// The remote values a developer serves to the game-analytics stand-in.
#include <cstdlib>

#include "platform/sdk/RemoteConfigFile.h"
#include "tests/fuzz/FuzzTarget.h"
#include "tests/fuzz/QuietLog.h"

STACKWAY_FUZZ_TARGET("remote") {
  Fuzz::QuietLog();
  const Sdk::RemoteConfigFile file = Sdk::RemoteConfigFile::Parse(Fuzz::Text(data), "remote.json");
  if (!file.error.empty() && !file.values.empty()) std::abort();  // a refused file hands out nothing
}
