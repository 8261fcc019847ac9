#include "platform/engine/SceneBuilder.h"

#include <algorithm>
#include <deque>
#include <typeindex>

#include "platform/engine/Copy.h"
#include "platform/engine/Files.h"
#include "platform/engine/JsonReader.h"
#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "platform/engine/Resources.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/World.h"

namespace Engine {

namespace {

std::string Quote(std::string_view s) { return "\"" + std::string(s) + "\""; }

bool Contains(std::initializer_list<std::string_view> keys, std::string_view k) {
  return std::find(keys.begin(), keys.end(), k) != keys.end();
}

// Where a field being read sits, for its error lines: "<owner>, field "f"". The
// text is made only when a line needs it; the pieces outlive the reading.
struct FieldPlace {
  const std::string* owner = nullptr;       // "object "A/B", component "T""
  const std::string* objectPath = nullptr;  // or the object's path alone
  std::string_view field;

  std::string Text() const {
    if (!owner && !objectPath) return "";
    return (owner ? *owner : "object " + Quote(*objectPath)) + ", field " + Quote(field);
  }
};

// A field value waiting for the whole tree, so references may point forward.
struct PendingField {
  Component* component;
  const FieldInfo* field;
  const Json* value;
  FieldPlace place;
};

class Builder final : public FieldReadContext {
 public:
  Builder(const std::string& label, std::vector<std::string>& errors) : label_(label), errors_(errors) {}

  bool Run(const Json& doc, bool isPrefab) {
    auto it = doc.is_object() ? doc.find("objects") : doc.end();
    if (it == doc.end() || !it->is_array())
      return Error("", "expected {\"objects\": [...]}, got " + (doc.is_object() && it != doc.end() ? "\"objects\" as " + detail::JsonKind(*it) : detail::JsonKind(doc)));
    for (auto& [k, v] : doc.items())
      if (k != "objects") Error("", "unknown key " + Quote(k));
    if (isPrefab && it->size() != 1)
      return Error("", "a prefab file holds exactly one root object, this one has " + std::to_string(it->size()));
    for (size_t i = 0; i < it->size(); ++i) {
      Object* o = BuildEntry((*it)[i], nullptr, "", i);
      if (o) roots_.push_back(o);
    }
    if (failed_) return false;
    for (auto& p : pending_) {
      place_ = p.place;
      if (!p.field->read(*p.value, *p.component, *this)) failed_ = true;
    }
    return !failed_;
  }

  std::vector<Object*>& roots() { return roots_; }

  // ---- FieldReadContext ----
  void Fail(std::string message) override {
    failed_ = true;
    errors_.push_back(label_ + ": " + place_.Text() + ": " + message);
  }
  Object* ResolveObject(std::string_view path) override {
    std::string error;
    Object* o = Resolve(roots_, path, error);
    if (!o) Fail(error);
    return o;
  }
  Object* LoadPrefab(std::string_view path) override {
    std::string error;
    Trackable* t = Resources::LoadOrFail(typeid(Object), path, error, true);
    if (!t) Fail("prefab " + Quote(path) + " could not be loaded: " + error);
    return static_cast<Object*>(t);
  }
  Asset* LoadAsset(std::type_index type, std::string_view path) override {
    std::string error;
    Trackable* t = Resources::LoadOrFail(type, path, error, true);
    if (!t) Fail(error);
    return static_cast<Asset*>(t);
  }

  /// The object at `path` below `roots`, or nullptr with the reason.
  static Object* Resolve(const std::vector<Object*>& roots, std::string_view path, std::string& error) {
    std::vector<Object*> level = roots;
    Object* found = nullptr;
    std::string_view rest = path;
    std::string walked;
    if (rest.empty()) {
      error = "empty reference path";
      return nullptr;
    }
    while (!rest.empty()) {
      size_t slash = rest.find('/');
      std::string_view part = rest.substr(0, slash);
      rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
      walked += (walked.empty() ? "" : "/") + std::string(part);
      Object* match = nullptr;
      int count = 0;
      for (Object* o : level)
        if (o->name() == part) {
          match = o;
          ++count;
        }
      if (count == 0) {
        error = "no object at " + Quote(walked) + " (reference " + Quote(path) + ")";
        return nullptr;
      }
      if (count > 1) {
        error = "the path " + Quote(walked) + " names " + std::to_string(count) + " objects (reference " +
                Quote(path) + ")";
        return nullptr;
      }
      found = match;
      level.clear();
      for (Transform* c : match->transform().children()) level.push_back(&c->gameObject());
    }
    return found;
  }

 private:
  bool Error(const std::string& objectPath, const std::string& message) {
    failed_ = true;
    errors_.push_back(label_ + ": " + (objectPath.empty() ? "" : "object " + Quote(objectPath) + ": ") + message);
    return false;
  }

  static std::string Join(const std::string& parentPath, std::string_view name) {
    return parentPath.empty() ? std::string(name) : parentPath + "/" + std::string(name);
  }

  // Placement and flags shared by objects, instance roots and overrides.
  void ApplyCommon(const Json& e, Object& o, const std::string& path) {
    if (auto it = e.find("tag"); it != e.end()) {
      if (it->is_string()) o.setTag(it->get<std::string>());
      else Error(path, "field \"tag\": expected a text, got " + detail::JsonKind(*it));
    }
    if (auto it = e.find("layer"); it != e.end()) {
      if (it->is_number_integer() && it->get<double>() >= 0 && it->get<double>() <= 31) o.setLayer(it->get<int>());
      else Error(path, "field \"layer\": expected a whole number 0..31, got " + detail::JsonKind(*it));
    }
    if (auto it = e.find("active"); it != e.end()) {
      if (it->is_boolean()) o.SetActive(it->get<bool>());
      else Error(path, "field \"active\": expected true or false, got " + detail::JsonKind(*it));
    }
    Transform& t = o.transform();
    Vector3 v;
    if (ReadVector(e, "position", path, v)) t.setLocalPosition(v);
    if (ReadVector(e, "rotation", path, v)) t.setLocalRotation(Euler(v));
    if (ReadVector(e, "scale", path, v)) t.setLocalScale(v);
  }

  bool ReadVector(const Json& e, const char* key, const std::string& path, Vector3& out) {
    auto it = e.find(key);
    if (it == e.end()) return false;
    place_ = {nullptr, &path, key};
    const bool read = FieldCodec<Vector3>::Read(*it, out, *this);
    place_ = {};
    return read;
  }

  bool ReadName(const Json& e, const std::string& parentPath, size_t index, bool required, std::string& name) {
    auto it = e.find("name");
    if (it == e.end()) {
      if (!required) return true;
      return Error(parentPath, "entry " + std::to_string(index) + (parentPath.empty() ? " of \"objects\"" : " of \"children\"") +
                                   " has no \"name\"");
    }
    if (!it->is_string() || it->get<std::string>().empty() || it->get<std::string>().find('/') != std::string::npos)
      return Error(Join(parentPath, it->is_string() ? it->get<std::string>() : "?"),
                   "field \"name\": expected a non-empty text without '/', got " + detail::JsonKind(*it));
    name = it->get<std::string>();
    return true;
  }

  Object* BuildEntry(const Json& e, Transform* parent, const std::string& parentPath, size_t index) {
    if (!e.is_object()) {
      Error(parentPath, "entry " + std::to_string(index) + " must be an object, got " + detail::JsonKind(e));
      return nullptr;
    }
    if (e.contains("prefab")) return BuildInstance(e, parent, parentPath, index);
    std::string name;
    if (!ReadName(e, parentPath, index, true, name)) return nullptr;
    std::string path = Join(parentPath, name);
    for (auto& [k, v] : e.items())
      if (!Contains({"name", "tag", "layer", "active", "position", "rotation", "scale", "components", "children"}, k))
        Error(path, "unknown key " + Quote(k));
    Object* o = World::Require().NewObject(name, 0);
    if (parent) o->transform().SetParent(parent, false);
    ApplyCommon(e, *o, path);
    if (auto it = e.find("components"); it != e.end()) {
      if (!it->is_array()) Error(path, "\"components\" must be a list");
      else
        for (size_t i = 0; i < it->size(); ++i) BuildComponent((*it)[i], *o, path, i);
    }
    BuildChildren(e, *o, path);
    return o;
  }

  void BuildChildren(const Json& e, Object& o, const std::string& path) {
    auto it = e.find("children");
    if (it == e.end()) return;
    if (!it->is_array()) {
      Error(path, "\"children\" must be a list");
      return;
    }
    // Building recurses once per level: a hostile file nested thousands deep
    // would overflow the stack long before any real level gets near this.
    if (depth_ >= kMaxDepth) {
      Error(path, "\"children\" nested deeper than " + std::to_string(kMaxDepth) + " levels");
      return;
    }
    ++depth_;
    for (size_t i = 0; i < it->size(); ++i) BuildEntry((*it)[i], &o.transform(), path, i);
    --depth_;
  }

  void BuildComponent(const Json& c, Object& o, const std::string& path, size_t index) {
    if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
      Error(path, "component " + std::to_string(index) + " needs a \"type\" text");
      return;
    }
    std::string typeName = c["type"].get<std::string>();
    for (auto& [k, v] : c.items())
      if (!Contains({"type", "enabled", "fields"}, k)) Error(path, "component " + Quote(typeName) + ": unknown key " + Quote(k));
    const TypeInfo* type = TypeRegistry::Find(typeName);
    if (!type || !type->create) {
      Error(path, "component " + std::to_string(index) + ": unknown component type " + Quote(typeName));
      return;
    }
    Component* comp = o.AddComponent(*type);
    if (!comp) {
      Error(path, "component " + Quote(typeName) + " cannot be added");
      return;
    }
    if (auto it = c.find("enabled"); it != c.end()) {
      auto* b = AsBehaviour(comp);
      if (!it->is_boolean()) Error(path, "component " + Quote(typeName) + ", field \"enabled\": expected true or false");
      else if (!b) Error(path, "component " + Quote(typeName) + " has no enabled switch");
      else b->setEnabled(it->get<bool>());
    }
    if (auto it = c.find("fields"); it != c.end())
      QueueFields(*it, *comp, *type, "object " + Quote(path) + ", component " + Quote(typeName), path);
  }

  void QueueFields(const Json& fields, Component& comp, const TypeInfo& type, std::string owner,
                   const std::string& path) {
    if (!fields.is_object()) {
      Error(path, "component " + Quote(type.name) + ": \"fields\" must be an object");
      return;
    }
    const std::string& where = owners_.emplace_back(std::move(owner));
    for (auto& [k, v] : fields.items()) {
      const FieldInfo* f = type.FindField(k);
      if (!f) {
        errors_.push_back(label_ + ": " + where + ", field " + Quote(k) + ": " + type.name + " has no such field");
        failed_ = true;
        continue;
      }
      pending_.push_back({&comp, f, &v, {&where, nullptr, k}});
    }
  }

  Object* BuildInstance(const Json& e, Transform* parent, const std::string& parentPath, size_t index) {
    const Json& p = e["prefab"];
    if (!p.is_string()) {
      Error(parentPath, "entry " + std::to_string(index) + ": \"prefab\" must be a resource path");
      return nullptr;
    }
    std::string prefabPath = p.get<std::string>();
    std::string name;
    if (!ReadName(e, parentPath, index, false, name)) return nullptr;
    std::string error;
    auto* tmpl = static_cast<Object*>(Resources::LoadOrFail(typeid(Object), prefabPath, error, true));
    std::string shownPath = Join(parentPath, name.empty() ? prefabPath : name);
    if (!tmpl) {
      Error(shownPath, "prefab " + Quote(prefabPath) + " could not be loaded: " + error);
      return nullptr;
    }
    detail::CopyMap map;
    Object* o = detail::CopyHierarchy(*tmpl, map);
    if (!name.empty()) o->setName(name);
    std::string path = Join(parentPath, o->name());
    for (auto& [k, v] : e.items())
      if (!Contains({"prefab", "name", "tag", "layer", "active", "position", "rotation", "scale", "overrides", "children"}, k))
        Error(path, "unknown key " + Quote(k));
    if (parent) o->transform().SetParent(parent, false);
    ApplyCommon(e, *o, path);
    if (auto it = e.find("overrides"); it != e.end()) {
      if (!it->is_array()) Error(path, "\"overrides\" must be a list");
      else
        for (auto& ov : *it) ApplyOverride(ov, *o, path);
    }
    BuildChildren(e, *o, path);
    return o;
  }

  void ApplyOverride(const Json& ov, Object& instance, const std::string& instancePath) {
    if (!ov.is_object()) {
      Error(instancePath, "each override must be an object");
      return;
    }
    std::string rel;
    if (auto it = ov.find("path"); it != ov.end()) {
      if (!it->is_string()) {
        Error(instancePath, "override \"path\" must be a text");
        return;
      }
      rel = it->get<std::string>();
    }
    Object* target = &instance;
    if (!rel.empty()) {
      std::vector<Object*> kids;
      for (Transform* c : instance.transform().children()) kids.push_back(&c->gameObject());
      std::string error;
      target = Resolve(kids, rel, error);
      if (!target) {
        Error(instancePath, "override: " + error);
        return;
      }
    }
    std::string path = rel.empty() ? instancePath : instancePath + "/" + rel;
    for (auto& [k, v] : ov.items())
      if (!Contains({"path", "tag", "layer", "active", "position", "rotation", "scale", "components"}, k))
        Error(path, "override: unknown key " + Quote(k));
    ApplyCommon(ov, *target, path);
    auto it = ov.find("components");
    if (it == ov.end()) return;
    if (!it->is_object()) {
      Error(path, "override \"components\" must map type names to fields");
      return;
    }
    for (auto& [typeName, fields] : it->items()) {
      const TypeInfo* type = TypeRegistry::Find(typeName);
      Component* comp = nullptr;
      if (type)
        for (auto& c : target->components())
          if (&c->type() == type || c->type().name == typeName) {
            comp = c.get();
            break;
          }
      if (!comp) {
        Error(path, "override: the object has no component " + Quote(typeName));
        continue;
      }
      QueueFields(fields, *comp, *type, "object " + Quote(path) + ", component " + Quote(typeName), path);
    }
  }

  const std::string& label_;
  std::vector<std::string>& errors_;
  std::vector<Object*> roots_;
  std::deque<PendingField> pending_;  // thousands in a large level: a deque never moves them as it grows
  std::deque<std::string> owners_;  // the owners of pending fields, which point here
  FieldPlace place_;
  bool failed_ = false;
  static constexpr int kMaxDepth = 100;
  int depth_ = 0;
};

std::string ParseMessage(const char* what) {
  std::string m = what;
  // "[json.exception.parse_error.101] parse error at line 3, column 5: ..."
  if (auto close = m.find("] "); m.rfind("[json.exception", 0) == 0 && close != std::string::npos) m = m.substr(close + 2);
  return "not valid JSON: " + m;
}

}  // namespace

std::optional<std::vector<Object*>> SceneBuilder::Build(std::string_view text, const std::string& label, bool isPrefab,
                                                         std::vector<std::string>& errors) {
  // Level files are large and plain: the quick reader takes them, the full
  // parser anything else and the faults.
  std::optional<Json> read = JsonReader::Read(text);
  if (!read) {
    try {
      read = Json::parse(text);
    } catch (const Json::exception& e) {  // a syntax fault, or a number too large for a double
      errors.push_back(label + ": " + ParseMessage(e.what()));
      return std::nullopt;
    }
  }
  Builder b(label, errors);
  const bool built = b.Run(*read, isPrefab);
  JsonReader::Dismantle(*read);
  if (built) return std::move(b.roots());
  Discard(b.roots());
  return std::nullopt;
}

std::optional<std::vector<Object*>> SceneBuilder::BuildFile(const std::filesystem::path& file, const std::string& label,
                                                             bool isPrefab, std::vector<std::string>& errors) {
  std::optional<std::string> text = Files::ReadAll(file);
  if (!text) {
    errors.push_back(label + ": cannot be read");
    return std::nullopt;
  }
  return Build(*text, label, isPrefab, errors);
}

void SceneBuilder::Discard(const std::vector<Object*>& roots) {
  World& w = World::Require();
  for (Object* r : roots) w.RemoveNow(*r);
}

}  // namespace Engine
