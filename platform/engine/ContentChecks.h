#pragma once
// Rules of level data that a file can break and still load: a button naming a
// method its target lacks, a route without points, a shape the renderer does
// not know. In play such a fault only shows as something silently missing, so
// --validate (ContentValidator.h) runs every registered check over each scene
// and prefab it builds. Each layer registers the checks of its own components
// beside their type registration:
//
//   const bool kRouteChecked = Engine::ContentChecks::Register([](const Engine::CheckedFile& file) {
//     file.ForEach<SplineRoute>([&](const SplineRoute& r, const std::string& path) {
//       if (r.points.size() < 2) file.Fault(path, "Engine::SplineRoute", "points", "a route needs two points or more");
//     });
//   });

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Object.h"

namespace Engine {

/// One built file under check, and where its faults go.
class CheckedFile {
 public:
  CheckedFile(std::string label, bool isPrefab, int sceneIndex, const std::vector<Object*>& roots,
              std::vector<std::string>& faults)
      : label_(std::move(label)), isPrefab_(isPrefab), sceneIndex_(sceneIndex), roots_(roots), faults_(faults) {}

  /// The file as messages name it: "scenes/1 - Sunny Lane.json".
  const std::string& label() const { return label_; }
  bool isPrefab() const { return isPrefab_; }
  /// The scene's place in the scene list; -1 for a prefab or an unlisted scene.
  int sceneIndex() const { return sceneIndex_; }
  const std::vector<Object*>& roots() const { return roots_; }

  /// Calls fn(object, path) for every object of the file, parents first.
  void ForEachObject(const std::function<void(Object&, const std::string&)>& fn) const;
  /// Calls fn(component, path of its object) for every component of type T.
  template <class T>
  void ForEach(const std::function<void(T&, const std::string&)>& fn) const {
    ForEachObject([&](Object& o, const std::string& path) {
      for (auto& c : o.components())
        if (auto* t = dynamic_cast<T*>(c.get())) fn(*t, path);
    });
  }

  /// Records a fault as the loader words its own:
  ///   <file>: object "A/B", component "T", field "f": message
  /// (component and field left out when empty; the object too, for the file as a whole).
  void Fault(std::string_view objectPath, std::string_view component, std::string_view field,
             std::string_view message) const;

 private:
  std::string label_;
  bool isPrefab_;
  int sceneIndex_;
  const std::vector<Object*>& roots_;
  std::vector<std::string>& faults_;
};

class ContentChecks {
 public:
  using Check = std::function<void(const CheckedFile&)>;
  /// Adds a check to every validation; returns true (for static registration).
  static bool Register(Check check);
  /// Runs every registered check over `file`.
  static void Run(const CheckedFile& file);
};

}  // namespace Engine
