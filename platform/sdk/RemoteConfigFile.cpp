/*
 * Turns a JSON object into a map of texts, or into one error line. Load reads the file within a
 * size bound and hands the bytes to Parse, which accepts everything or nothing. Success shows in
 * the empty error, since an empty object also yields no values.
 */
#include "platform/sdk/RemoteConfigFile.h"

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/engine/Files.h"

namespace Sdk {

RemoteConfigFile RemoteConfigFile::Parse(std::string_view text, std::string_view source) {
  RemoteConfigFile result;
  auto fail = [&](std::string why) {
    // Entries read before the faulty one go too: {"a": "1", "b": null} yields only the error.
    result.values.clear();
    result.error = std::string(source) + ": " + why;
    return result;
  };
  nlohmann::json root = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (root.is_discarded()) return fail("not valid JSON");
  if (!root.is_object()) return fail("expected an object of key/value texts");
  for (const auto& [key, value] : root.items()) {
    if (value.is_string()) {
      result.values.emplace(key, value.get<std::string>());
    } else if (value.is_number() || value.is_boolean()) {
      // A number 30 becomes "30"; dump on a string would add quotes.
      result.values.emplace(key, value.dump());
    } else {
      return fail("value of \"" + key + "\" is not a text");
    }
  }
  return result;
}

RemoteConfigFile RemoteConfigFile::Load(const std::filesystem::path& path) {
  const Engine::FileRead read = Engine::Files::ReadPlain(path, Engine::ReadBound::kServiceFile, "remote values");
  if (!read.ok()) {
    RemoteConfigFile result;
    result.error = path.string() + ": cannot be read: " + read.reason;
    return result;
  }
  return Parse(read.bytes, path.string());
}

}  // namespace Sdk
