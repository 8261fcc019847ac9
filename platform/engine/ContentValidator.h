#pragma once
// Checks a whole content folder: the scene list, every scene file under
// scenes/ and every prefab file under Resources/ (a .json file there whose top
// level has "objects"; other .json files are text assets). Each fault is one
// line naming the file, the object path and the field.

#include <filesystem>
#include <string>
#include <vector>

namespace Engine {

struct ValidationReport {
  int scenes = 0;
  int prefabs = 0;
  std::vector<std::string> faults;
  bool ok() const { return faults.empty(); }
};

class ContentValidator {
 public:
  /// Builds and discards everything in `contentDir` inside a world of its own
  /// (no world may be current while this runs).
  static ValidationReport Validate(const std::filesystem::path& contentDir);
};

}  // namespace Engine
