/*
 * Turns a type and a relative path into an object of the current world, building prefabs through
 * SceneBuilder and other assets through loaders kept in one process-wide list. LoadOrFail asks the
 * world's cache first, then has Locate find the file, then builds or loads it and stores the
 * outcome, failures included. A loader therefore has to be registered before the first load that
 * needs it.
 */
#include "platform/engine/Resources.h"

#include <algorithm>

#include "platform/engine/FieldCodec.h"
#include "platform/engine/Files.h"

#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "platform/engine/ResourceCache.h"
#include "platform/engine/SceneBuilder.h"
#include "platform/engine/TextAsset.h"
#include "platform/engine/World.h"

namespace Engine {

namespace {

struct LoaderEntry {
  std::type_index type;
  std::vector<std::string> folders;
  std::vector<std::string> extensions;
  Resources::Loader load;
};

// The list is made on the first call, so static initialisers in other .cpp files can register in
// any order. It is never destroyed, so it stays usable while other statics are torn down at exit.
std::vector<LoaderEntry>& loaders() {
  static auto* list = new std::vector<LoaderEntry>;
  return *list;
}

// Text assets are the engine's own.
const bool kTextLoader = Resources::RegisterLoader<TextAsset>(
    {"Resources"}, {".txt", ".csv", ".json", ".bytes", ".xml"},
    [](const std::filesystem::path& file, std::string& error) -> std::unique_ptr<TextAsset> {
      FileRead read = Files::ReadPlain(file, ReadBound::kLevelData, "level data");
      if (!read.ok()) {
        error = Files::Refusal(file, read);
        return nullptr;
      }
      return std::make_unique<TextAsset>(std::move(read.bytes));
    });

// Paths come from level data and code: keep them inside their folder.
bool SafeRelative(std::string_view path, std::string& error) {
  std::filesystem::path p{std::string(path)};
  if (path.empty() || p.is_absolute()) {
    error = "resource path \"" + std::string(path) + "\" must be relative and not empty";
    return false;
  }
  // Parts are compared whole: "a..b" passes, while "a/../b" is refused even though it would end
  // inside the folder.
  for (auto& part : p)
    if (part == "..") {
      error = "resource path \"" + std::string(path) + "\" may not climb out of its folder";
      return false;
    }
  return true;
}

std::string TypeLabel(std::type_index type) {
  if (type == typeid(Object)) return "prefab";
  if (type == typeid(TextAsset)) return "text asset";
  return detail::TypeDisplayName(type);
}

}  // namespace

// Entries are appended with no check for duplicates and searched in order, so the earlier of two
// loaders for the same type and extension is used. The constant true lets a static initialiser
// make the call.
bool Resources::RegisterLoader(std::type_index type, std::vector<std::string> folders,
                               std::vector<std::string> extensions, Loader loader) {
  loaders().push_back({type, std::move(folders), std::move(extensions), std::move(loader)});
  return true;
}

std::optional<std::filesystem::path> Resources::Locate(std::type_index type, std::string_view path, std::string& error) {
  if (!SafeRelative(path, error)) return std::nullopt;
  const std::filesystem::path content = World::Require().config().contentDir;
  std::error_code ec;
  if (type == typeid(Object)) {
    // Anything in the file's place is its file: the reader refuses what is no plain file, and says why.
    std::filesystem::path f = content / "Resources" / (std::string(path) + ".json");
    if (std::filesystem::exists(f, ec)) return f;
  } else {
    // For a text asset, "Levels" tries Levels.txt, then Levels.csv. "Levels.csv" tries
    // Levels.csv.txt, passes over Levels.csv on the .txt turn, tries Levels.csv.csv and then takes
    // Levels.csv itself.
    for (auto& l : loaders()) {
      if (l.type != type) continue;
      for (auto& folder : l.folders)
        for (auto& ext : l.extensions) {
          std::filesystem::path f = content / folder / (std::string(path) + ext);
          if (std::filesystem::exists(f, ec)) return f;
          // A path that already carries its extension.
          f = content / folder / std::string(path);
          if (f.extension() == ext && std::filesystem::is_regular_file(f, ec)) return f;
        }
    }
  }
  std::string where;
  if (type == typeid(Object)) {
    where = "Resources/";
  } else {
    for (auto& l : loaders())
      if (l.type == type)
        for (auto& folder : l.folders) where += (where.empty() ? "" : ", ") + folder + "/";
  }
  error = "no " + TypeLabel(type) + " \"" + std::string(path) + "\" under " + (where.empty() ? "any folder" : where);
  return std::nullopt;
}

Trackable* Resources::LoadOrFail(std::type_index type, std::string_view path, std::string& error, bool quiet) {
  World& w = World::Require();
  ResourceCache& cache = w.Get<ResourceCache>();
  const std::string key(path);
  // A cached failure returns here, ahead of the warning at the end, so repeated loads of a bad
  // path do not fill the log.
  if (const ResourceCache::Entry* e = cache.Find(type, key)) {
    error = e->error;
    return e->item;
  }
  // Mark the path as in progress so a prefab that contains itself fails
  // instead of recursing forever.
  cache.Put(type, key, nullptr, "prefab \"" + key + "\" contains itself");
  Trackable* item = nullptr;
  std::optional<std::filesystem::path> file = Locate(type, path, error);
  if (file && type == typeid(Object)) {
    std::vector<std::string> errors;
    std::string label = std::filesystem::relative(*file, w.config().contentDir).string();
    auto roots = SceneBuilder::BuildFile(*file, label, true, errors);
    if (roots) {
      // A prefab build succeeds only with exactly one root, so front() exists.
      item = roots->front();
    } else {
      error.clear();
      for (auto& e : errors) error += (error.empty() ? "" : "; ") + e;
    }
  } else if (file) {
    for (auto& l : loaders()) {
      // The first loader that fits both type and extension decides: if it fails, no later one is
      // tried.
      if (l.type != type || std::find(l.extensions.begin(), l.extensions.end(), file->extension().string()) == l.extensions.end())
        continue;
      std::unique_ptr<Asset> asset = l.load(*file, error);
      if (asset) {
        asset->setName(file->stem().string());
        item = cache.Keep(std::move(asset));
      } else if (error.empty()) {
        error = "cannot load " + file->string();
      }
      break;
    }
  }
  // Replaces the in-progress mark on success and on failure alike; a mark left behind would make
  // later loads report a prefab that contains itself.
  cache.Put(type, key, item, item ? std::string() : error);
  if (!item && !quiet) Debug::LogWarning(error);
  return item;
}

}  // namespace Engine
