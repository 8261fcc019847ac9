/*
 * Builds the list of level names from one CSV column and keeps it in the current world. Levels
 * starts a read only while no list exists. LoadCsv creates the list once the resource is found,
 * then fills it through the CSVReader callback, which reports a bad row by setting the error text
 * and stopping the reader.
 */
#include "framework/data/LevelManager.h"

#include <map>
#include <optional>

#include <fmt/format.h>

#include "framework/data/CSVReader.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/TextAsset.h"
#include "platform/engine/World.h"

namespace Kestrane {
namespace {

constexpr std::string_view kResource = "Levels";
constexpr std::string_view kColumn = "Level";

// The list of the current world: none until the first successful start of a read.
struct LevelList {
  std::optional<std::vector<std::string>> levels;
};

LevelList& List() { return Engine::World::Require().Get<LevelList>(); }

}  // namespace

const std::vector<std::string>& LevelManager::Levels() {
  static const std::vector<std::string> kNone;
  LevelList& list = List();
  if (!list.levels) LoadCsv(kResource);
  return list.levels ? *list.levels : kNone;
}

bool LevelManager::LoadCsv(std::string_view csvFile) {
  std::string why;
  const auto* asset = static_cast<const Engine::TextAsset*>(
      Engine::Resources::LoadOrFail(typeid(Engine::TextAsset), csvFile, why, /*quiet=*/true));
  if (!asset) {
    Engine::Debug::LogError(fmt::format("[LevelManager] no level list: {}", why));
    return false;
  }
  std::map<std::string, int, std::less<>> columns;
  LevelList& list = List();
  // Replaces any earlier list, which ends references into it, such as those Levels has handed out.
  list.levels.emplace();
  std::vector<std::string>& levels = *list.levels;
  levels.reserve(100);

  std::string error;
  CSVReader::LoadFromString(asset->text(), [&](int row, const std::vector<std::string>& cells) {
    if (row == 0) {
      for (std::size_t i = 0; i < cells.size(); ++i) {
        // Blank header cells name no column, so several of them are not a duplicate.
        if (cells[i].empty()) continue;
        if (!columns.emplace(cells[i], static_cast<int>(i)).second) {
          error = fmt::format("the header names the column '{}' twice", cells[i]);
          return false;
        }
      }
      return true;
    }
    const auto column = columns.find(kColumn);
    if (column == columns.end()) {
      error = fmt::format("the header has no '{}' column", kColumn);
      return false;
    }
    // With the header "Id,Level" the column is 1, so a row of one cell fails, an empty line
    // included.
    if (static_cast<std::size_t>(column->second) >= cells.size()) {
      error = fmt::format("row {} has no '{}' cell", row, kColumn);
      return false;
    }
    levels.push_back(cells[static_cast<std::size_t>(column->second)]);
    return true;
  });
  if (!error.empty()) {
    Engine::Debug::LogError(fmt::format("[LevelManager] '{}': {}; {} names read", csvFile, error, levels.size()));
    return false;
  }
  return true;
}

}  // namespace Kestrane
