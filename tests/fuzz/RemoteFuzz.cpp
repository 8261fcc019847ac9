// The remote values: the file a developer serves to the game-analytics
// stand-in, then every value read as the configuration reads it (number,
// switch), each answer checked against reading its own formatted text back.
#include <cmath>
#include <cstdlib>

#include "framework/services/ValueText.h"
#include "platform/sdk/RemoteConfigFile.h"
#include "tests/fuzz/FuzzTarget.h"
#include "tests/fuzz/QuietLog.h"

STACKWAY_FUZZ_TARGET("remote") {
  using Kestrane::ValueText;
  Fuzz::QuietLog();
  const std::string_view text = Fuzz::Text(data);
  const Sdk::RemoteConfigFile file = Sdk::RemoteConfigFile::Parse(text, "remote.json");
  if (!file.error.empty() && !file.values.empty()) std::abort();  // a refused file hands out nothing

  auto read = [](std::string_view value) {
    if (const auto number = ValueText::ParseNumber(value)) {
      if (!std::isfinite(*number)) std::abort();  // the capping times are never infinite or NaN
      if (ValueText::ParseNumber(ValueText::FormatNumber(*number)) != number) std::abort();
    }
    if (const auto on = ValueText::ParseBoolean(value))
      if (ValueText::ParseBoolean(ValueText::FormatBoolean(*on)) != on) std::abort();
  };
  for (const auto& [key, value] : file.values) read(value);
  read(text);  // the raw bytes too, so the number reader sees every shape of text
}
