#pragma once
// Builds objects from level data: scene files (content/scenes/<name>.json) and
// prefab files (content/Resources/<path>.json) share one JSON format.
//
//   {"objects": [ OBJECT, ... ]}       a scene: its roots in order; a prefab: exactly one
//
//   OBJECT:
//   {"name": "Player",                 required; non-empty, no '/'
//    "tag": "Player",                  default "Untagged"
//    "layer": 0,                       0..31, default 0
//    "active": true,                   default true
//    "position": [0, 0, 0],            local, default [0,0,0]
//    "rotation": [0, 90, 0],           local Euler degrees (z, then x, then y), default [0,0,0]
//    "scale": [1, 1, 1],               local, default [1,1,1]
//    "components": [                   in order, after the Transform
//      {"type": "Vehicle",             a registered type name ("Kestrane::GameManager")
//       "enabled": true,               behaviours only, default true
//       "fields": {"speed": 4, "vehicleParent": {"ref": "Level/VehicleParent"}}}],
//    "children": [ OBJECT, ... ]}
//
//   A prefab instance in place of an OBJECT:
//   {"prefab": "Cars/Car",             resource path of a prefab file
//    "name": ..., "tag": ..., "layer": ..., "active": ..., "position": ..., "rotation": ..., "scale": ...
//                                      override the prefab root's values
//    "overrides": [                    changes below the instance root
//      {"path": "Body/Wheel",          relative to the instance root; "" or absent for the root
//       "active": false, "tag": ..., "layer": ..., "position": ..., "rotation": ..., "scale": ...,
//       "components": {"Wheel": {"radius": 0.4}}}],   fields of the first component of each type
//    "children": [ OBJECT, ... ]}      added under the instance root
//
// Field values follow FieldCodec.h. {"ref": "A/B"} names an object by its path
// from the roots of the same file ("A" a root, "B" its child); inside a prefab
// file paths start at the prefab's root; an instance's objects are reached
// through the instance's name. A path that names no object, or two siblings of
// one name, is an error.
//
// Building never leaves anything half made: the whole file is checked while
// its objects are built as templates (no callbacks), and on any fault every
// object built so far is discarded. Each fault is one message naming the file,
// the object path and the field:
//   scenes/Level 1.json: object "Level/Player", component "Vehicle", field "speed": expected a number, got the text "fast"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Object;

class SceneBuilder {
 public:
  /// Builds the objects of `text` as templates. `label` names the file in
  /// messages. On success returns the roots; else appends to `errors`.
  static std::optional<std::vector<Object*>> Build(std::string_view text, const std::string& label, bool isPrefab,
                                                    std::vector<std::string>& errors);
  /// As Build, reading `file`.
  static std::optional<std::vector<Object*>> BuildFile(const std::filesystem::path& file, const std::string& label,
                                                        bool isPrefab, std::vector<std::string>& errors);
  /// Discards templates made by Build (no callbacks run).
  static void Discard(const std::vector<Object*>& roots);
};

}  // namespace Engine
