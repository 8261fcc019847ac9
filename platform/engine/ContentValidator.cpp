/*
 * Validates a content folder by really building it: after the scene list come the prefabs under
 * Resources, then the scenes, and each is built, checked and discarded before the next. Faults
 * from the list, the builder and the registered rules go straight into the report in that order;
 * captured log lines follow at the end. A recorded fault does not stop the run, so one pass
 * reports them together.
 */
#include "platform/engine/ContentValidator.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/engine/ContentChecks.h"
#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneBuilder.h"
#include "platform/engine/SceneList.h"
#include "platform/engine/World.h"

namespace Engine {

namespace {
std::vector<std::filesystem::path> JsonFiles(const std::filesystem::path& dir, bool recursive) {
  std::vector<std::filesystem::path> out;
  std::error_code ec;
  if (!std::filesystem::is_directory(dir, ec)) return out;
  auto add = [&](const std::filesystem::directory_entry& e) {
    if (e.is_regular_file() && e.path().extension() == ".json") out.push_back(e.path());
  };
  if (recursive)
    for (auto& e : std::filesystem::recursive_directory_iterator(dir, ec)) add(e);
  else
    for (auto& e : std::filesystem::directory_iterator(dir, ec)) add(e);
  // Directory order is unspecified, so sorting keeps the report in the same order from one machine
  // to the next.
  std::sort(out.begin(), out.end());
  return out;
}

// Builds one file, runs the registered rules over what it holds, discards it.
void Check(const std::filesystem::path& file, const std::string& label, bool isPrefab, int sceneIndex,
           std::vector<std::string>& faults) {
  auto roots = SceneBuilder::BuildFile(file, label, isPrefab, faults);
  if (!roots) return;
  ContentChecks::Run(CheckedFile(label, isPrefab, sceneIndex, *roots, faults));
  // CheckedFile refers to these roots without owning them, so they are discarded after the checks
  // are done.
  SceneBuilder::Discard(*roots);
}

bool LooksLikePrefab(const std::filesystem::path& file) {
  FileRead read = Files::ReadPlain(file, ReadBound::kLevelData, "level data");
  if (!read.ok()) return true;  // unreadable: let the builder say so
  // Parsed without exceptions: broken JSON comes back discarded and counts as a prefab, so the
  // builder reports it, while valid JSON without "objects" is passed over as a text asset.
  auto j = nlohmann::json::parse(read.bytes, nullptr, false);
  return j.is_discarded() || (j.is_object() && j.contains("objects"));
}
}  // namespace

ValidationReport ContentValidator::Validate(const std::filesystem::path& contentDir) {
  ValidationReport report;
  World world(WorldConfig{.contentDir = contentDir});
  // Faults are collected, not logged; anything else that is logged while
  // building (by a component's own checks) counts as a fault too.
  LogCapture capture;

  std::string error;
  std::optional<SceneList> list = SceneList::Read(contentDir, error);
  if (!list) report.faults.push_back(error);
  else if (list->names().empty())
    report.faults.push_back("scenes.json: the scene list is empty, so there is no scene to start with");
  else
    for (auto& name : list->names()) {
      std::error_code ec;
      if (!std::filesystem::is_regular_file(list->FileOf(name), ec))
        report.faults.push_back("scenes.json: scene \"" + name + "\" has no file scenes/" + name + ".json");
    }

  auto relative = [&](const std::filesystem::path& p) { return std::filesystem::relative(p, contentDir).string(); };
  for (auto& file : JsonFiles(contentDir / "Resources", true)) {
    if (!LooksLikePrefab(file)) continue;
    ++report.prefabs;
    Check(file, relative(file), true, -1, report.faults);
  }
  for (auto& file : JsonFiles(contentDir / "scenes", false)) {
    ++report.scenes;
    // The list names scenes without extension: "scenes/Lane.json" is looked up as "Lane". With no
    // readable list the scenes are still checked, as unlisted.
    const int index = list ? list->IndexOf(file.stem().string()) : -1;
    Check(file, relative(file), false, index, report.faults);
  }
  for (auto& line : capture.lines())
    if (line.level != LogLevel::Info) report.faults.push_back(line.text);
  return report;
}

}  // namespace Engine
