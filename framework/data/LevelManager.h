#pragma once
// The ordered list of level names, read once from the text resource "Levels"
// (CSV, the names in its "Level" column) on the first request and kept for the
// rest of the run. Other columns are ignored; names are taken as they stand.
//
// Failures are logged as errors, never thrown: a missing resource leaves the
// list unread (the next request tries again) and yields an empty list; a bad
// row (a header name given twice, no "Level" column, a row too short to reach
// it) stops the reading there and keeps the names read before it for good.
// The list belongs to the current world, so each world reads its own content.

#include <string>
#include <string_view>
#include <vector>

namespace Kestrane {

class LevelManager {
 public:
  /// The level names in file order; read on the first request.
  static const std::vector<std::string>& Levels();

  /// Reads the text resource `csvFile` into a fresh list that becomes the level
  /// list. False, with an error line, when the resource is missing or a row is bad.
  static bool LoadCsv(std::string_view csvFile);
};

}  // namespace Kestrane
