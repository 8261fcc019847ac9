#pragma once
// The resource loader by path. A path is relative, without extension, with
// '/' between folders: Resources::Load<TextAsset>("Levels") reads
// content/Resources/Levels.csv (or .txt, .json, .bytes, .xml);
// Resources::Load<Object>("Levels/Level 1") builds the prefab template in
// content/Resources/Levels/Level 1.json (Instantiate it to use it).
//
// Other layers add their asset types with a loader for a folder and file
// extensions, from a static initialiser in their own .cpp:
//
//   static const bool registered = Engine::Resources::RegisterLoader<AudioClip>(
//       {"audio", "Resources"}, {".wav", ".ogg"},
//       [](const std::filesystem::path& file, std::string& error) -> std::unique_ptr<AudioClip> { ... });
//
// Loaded assets are cached per world: loading the same path twice gives the
// same object. A path that cannot be found or read gives nullptr and one
// warning line naming it. Paths that climb out of their folder ("..") or are
// absolute are refused.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/engine/Asset.h"

namespace Engine {

class Object;
class Trackable;

class Resources {
 public:
  using Loader = std::function<std::unique_ptr<Asset>(const std::filesystem::path& file, std::string& error)>;

  /// The asset (or, for Object, the prefab template) at `path`, or nullptr.
  template <class T>
  static T* Load(std::string_view path) {
    static_assert(std::is_base_of_v<Asset, T> || std::is_same_v<T, Object>);
    std::string error;
    Trackable* t = LoadOrFail(typeid(T), path, error);
    return static_cast<T*>(t);
  }
  /// As Load, without logging: the reason goes to `error`.
  static Trackable* LoadOrFail(std::type_index type, std::string_view path, std::string& error, bool quiet = false);

  /// Teaches the loader an asset type: files under content/<folder>/ with one
  /// of `extensions`, folders tried in order.
  static bool RegisterLoader(std::type_index type, std::vector<std::string> folders, std::vector<std::string> extensions,
                             Loader loader);
  template <class T, class Fn>
  static bool RegisterLoader(std::vector<std::string> folders, std::vector<std::string> extensions, Fn fn) {
    return RegisterLoader(typeid(T), std::move(folders), std::move(extensions),
                          [fn = std::move(fn)](const std::filesystem::path& f, std::string& e) -> std::unique_ptr<Asset> {
                            return fn(f, e);
                          });
  }
  /// The file `path` names for `type`, if one exists.
  static std::optional<std::filesystem::path> Locate(std::type_index type, std::string_view path, std::string& error);
};

}  // namespace Engine
