/*
 * Collects rules in one process-wide list and runs them, in the order registered, over a built
 * file. A rule reaches the objects through ForEachObject, which walks each root depth first and
 * builds paths like "Root/Child", and reports through Fault, which appends one text line to the
 * caller's list.
 */
#include "platform/engine/ContentChecks.h"

#include "platform/engine/Transform.h"

namespace Engine {

namespace {
// Created at first use, so a static registration in another source file works whatever order
// static initialisers run in; it is not destroyed at exit.
std::vector<ContentChecks::Check>& checks() {
  static auto* list = new std::vector<ContentChecks::Check>;
  return *list;
}

void Walk(Object& o, const std::string& path, const std::function<void(Object&, const std::string&)>& fn) {
  fn(o, path);
  for (Transform* c : o.transform().children()) Walk(c->gameObject(), path + "/" + c->gameObject().name(), fn);
}

// The engine's own rule: an axis of scale 0 flattens the object and its
// colliders to nothing, so it neither shows nor is ever touched.
const bool kScaleChecked = ContentChecks::Register([](const CheckedFile& file) {
  file.ForEachObject([&](Object& o, const std::string& path) {
    const Vector3 s = o.transform().localScale();
    if (s.x == 0 || s.y == 0 || s.z == 0)
      file.Fault(path, "", "scale", "a scale of 0 on an axis makes the object vanish (and its colliders)");
  });
});
}  // namespace

void CheckedFile::ForEachObject(const std::function<void(Object&, const std::string&)>& fn) const {
  for (Object* root : roots_) Walk(*root, root->name(), fn);
}

void CheckedFile::Fault(std::string_view objectPath, std::string_view component, std::string_view field,
                        std::string_view message) const {
  // Path "A/B" with no component and field "scale" gives the label, then: object "A/B", field
  // "scale": message. An empty path drops component and field too.
  std::string line = label_ + ": ";
  if (!objectPath.empty()) {
    line.append("object \"").append(objectPath).append("\"");
    if (!component.empty()) line.append(", component \"").append(component).append("\"");
    if (!field.empty()) line.append(", field \"").append(field).append("\"");
    line.append(": ");
  }
  line.append(message);
  faults_.push_back(std::move(line));
}

bool ContentChecks::Register(Check check) {
  checks().push_back(std::move(check));
  return true;
}

void ContentChecks::Run(const CheckedFile& file) {
  for (const Check& check : checks()) check(file);
}

}  // namespace Engine
