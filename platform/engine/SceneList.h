#pragma once
// The scene list of a content folder (content/scenes.json).

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

class SceneList {
 public:
  /// Reads `contentDir`/scenes.json; on a fault returns nothing and sets `error`.
  static std::optional<SceneList> Read(const std::filesystem::path& contentDir, std::string& error);
  SceneList() = default;

  const std::vector<std::string>& names() const { return names_; }
  int size() const { return static_cast<int>(names_.size()); }
  /// Index of `name`, or -1.
  int IndexOf(std::string_view name) const;
  /// content/scenes/<name>.json
  std::filesystem::path FileOf(std::string_view name) const;

 private:
  std::filesystem::path content_;
  std::vector<std::string> names_;
};

}  // namespace Engine
