/*
 * Loads the ordered scene names from a content folder's scenes.json and answers lookups on them.
 * The whole list is checked before it is handed out, so one bad entry rejects the file. An entry's
 * position serves as its build index, and the content folder is kept so that a name can be turned
 * into a scene file path.
 */
#include "platform/engine/SceneList.h"

#include <nlohmann/json.hpp>

#include "platform/engine/Files.h"
#include "platform/engine/Printable.h"

namespace Engine {

std::optional<SceneList> SceneList::Read(const std::filesystem::path& contentDir, std::string& error) {
  SceneList list;
  list.content_ = contentDir;
  std::filesystem::path file = contentDir / "scenes.json";
  FileRead read = Files::ReadPlain(file, ReadBound::kLevelData, "level data");
  if (!read.ok()) {
    error = file.string() + ": the scene list cannot be read: " + read.reason;
    return std::nullopt;
  }
  // With exceptions turned off, malformed JSON comes back as a discarded value, which the check
  // below reports like a wrong shape.
  nlohmann::json j = nlohmann::json::parse(read.bytes, nullptr, false);
  if (j.is_discarded() || !j.is_object() || !j.contains("scenes") || !j["scenes"].is_array()) {
    error = "scenes.json: expected {\"scenes\": [\"name\", ...]}";
    return std::nullopt;
  }
  for (size_t i = 0; i < j["scenes"].size(); ++i) {
    const auto& n = j["scenes"][i];
    // FileOf joins the name to a path, so '/' and ".." are refused, even inside a longer name such
    // as "a..b".
    if (!n.is_string() || n.get<std::string>().empty() || n.get<std::string>().find('/') != std::string::npos ||
        n.get<std::string>().find("..") != std::string::npos) {
      error = "scenes.json: entry " + std::to_string(i) + " must be a scene name (no '/')";
      return std::nullopt;
    }
    // A file name ends at a NUL: the name would load another scene than it says.
    if (n.get<std::string>().find('\0') != std::string::npos) {
      error = "scenes.json: entry " + std::to_string(i) + " holds a NUL byte: \"" + Printable(n.get<std::string>()) + "\"";
      return std::nullopt;
    }
    list.names_.push_back(n.get<std::string>());
  }
  return list;
}

int SceneList::IndexOf(std::string_view name) const {
  // The first match wins if a name is listed twice.
  for (size_t i = 0; i < names_.size(); ++i)
    if (names_[i] == name) return static_cast<int>(i);
  return -1;
}

std::filesystem::path SceneList::FileOf(std::string_view name) const {
  return content_ / "scenes" / (std::string(name) + ".json");
}

}  // namespace Engine
