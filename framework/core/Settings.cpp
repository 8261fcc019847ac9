/*
 * Finds one text value in a JSON settings file; reading, parsing and key lookup run in turn, and
 * the first to fail ends the search with its own error.
 */
#include "framework/core/Settings.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/engine/Files.h"

namespace Kestrane {

Settings::Lookup Settings::Find(const std::filesystem::path& contentDir, std::string_view key) {
  const std::filesystem::path path = contentDir / FileName;
  // `why` has to end so that the quoted key can follow it, as in "no text setting 'AdAppKey' in
  // ...".
  const auto fail = [&](std::string_view why) {
    return Lookup{std::nullopt, fmt::format("[Settings] {} '{}' in {}", why, key, path.string())};
  };
  const Engine::FileRead read = Engine::Files::ReadPlain(path, Engine::ReadBound::kServiceFile, "settings");
  if (!read.ok()) return fail("cannot read the settings file (" + read.reason + ") for");
  // Parse without exceptions; a parser message could quote a value, so only say where.
  const nlohmann::json doc = nlohmann::json::parse(read.bytes, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded() || !doc.is_object()) return fail("the settings file is not a JSON object; no");
  const auto found = doc.find(std::string(key));
  // The type test keeps get<std::string>() from throwing: {"AdAppKey": 5} fails like an absent
  // key, while an empty text counts as found.
  if (found == doc.end() || !found->is_string()) return fail("no text setting");
  return Lookup{found->get<std::string>(), {}};
}

}  // namespace Kestrane
