/*
 * Builds the objects of a level or prefab from JSON text, all or nothing. The text is parsed, then
 * Builder makes the object tree depth first and queues component field values, reads those values
 * once the whole tree stands, and last checks placements in world space. Faults are gathered as
 * lines in the caller's error list and work goes on where it can, so one run reports many of them.
 * If there was a fault, the roots built so far are removed from the world and nothing is returned.
 */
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

// The members of one entry of level data, found in one pass over it: each
// known key's value, and the keys the entry may not hold, in the file's order.
struct Members {
  // A null pointer means that the entry lacks the key, which leaves the object's present value
  // alone. The pointers lead into the JSON tree and are valid only until that entry is dismantled.
  const Json* name = nullptr;
  const Json* tag = nullptr;
  const Json* layer = nullptr;
  const Json* active = nullptr;
  const Json* position = nullptr;
  const Json* rotation = nullptr;
  const Json* scale = nullptr;
  const Json* components = nullptr;
  const Json* children = nullptr;
  const Json* prefab = nullptr;
  const Json* overrides = nullptr;
  const Json* path = nullptr;
  const Json* type = nullptr;
  const Json* enabled = nullptr;
  const Json* fields = nullptr;
  // Views of the keys in the tree, so they too must be used before the entry is dismantled.
  std::vector<std::string_view> unknown;
};

// A key an entry may hold, and where its value goes.
struct Key {
  std::string_view name;
  // A pointer to member lets one loop in Gather fill the right slot for each kind of entry. A new
  // key needs a slot in Members and a row in each table that allows it.
  const Json* Members::*slot;
};

// The keys of each kind of entry.

constexpr Key kObjectKeys[] = {{"name", &Members::name},         {"tag", &Members::tag},
                               {"layer", &Members::layer},       {"active", &Members::active},
                               {"position", &Members::position}, {"rotation", &Members::rotation},
                               {"scale", &Members::scale},       {"components", &Members::components},
                               {"children", &Members::children}};
// An instance has no "components" key: its components come from the prefab and are changed through
// "overrides".
constexpr Key kInstanceKeys[] = {{"prefab", &Members::prefab},     {"name", &Members::name},
                                 {"tag", &Members::tag},           {"layer", &Members::layer},
                                 {"active", &Members::active},     {"position", &Members::position},
                                 {"rotation", &Members::rotation}, {"scale", &Members::scale},
                                 {"overrides", &Members::overrides}, {"children", &Members::children}};
// "components" is an object here, from type name to fields, while in kObjectKeys it is a list of
// component entries.
constexpr Key kOverrideKeys[] = {{"path", &Members::path},         {"tag", &Members::tag},
                                 {"layer", &Members::layer},       {"active", &Members::active},
                                 {"position", &Members::position}, {"rotation", &Members::rotation},
                                 {"scale", &Members::scale},       {"components", &Members::components}};
constexpr Key kComponentKeys[] = {{"type", &Members::type}, {"enabled", &Members::enabled}, {"fields", &Members::fields}};

// The members of the JSON object `e`: the values of the keys in `keys`, and
// every other key as unknown.
template <std::size_t N>
Members Gather(const Json& e, const Key (&keys)[N]) {
  // The caller must have checked that the entry is a JSON object, because get_ref throws for any
  // other kind.
  Members m;
  for (const auto& [k, v] : e.get_ref<const Json::object_t&>()) {
    const Key* key = std::find_if(std::begin(keys), std::end(keys), [&k = k](const Key& c) { return c.name == k; });
    if (key != std::end(keys)) m.*(key->slot) = &v;
    else m.unknown.push_back(k);
  }
  return m;
}

// The error lines' owner of a component's fields: "object "A/B", component "T"".
std::string OwnerText(const std::string& path, std::string_view typeName) {
  std::string owner;
  owner.reserve(path.size() + typeName.size() + 24);
  owner.append("object \"").append(path).append("\", component \"").append(typeName).append("\"");
  return owner;
}

// Where a field being read sits, for its error lines: "<owner>, field "f"". The
// text is made only when a line needs it; the pieces outlive the reading.
struct FieldPlace {
  // Points to a path owned elsewhere: a string in paths_ for queued fields, or the caller's path
  // during ReadVector. Null means that no field is being read.
  const std::string* objectPath = nullptr;
  std::string_view component;  // the type name of a component's field; empty for the object's own
  std::string_view field;

  std::string Text() const {
    if (!objectPath) return "";
    return (component.empty() ? "object " + Quote(*objectPath) : OwnerText(*objectPath, component)) + ", field " +
           Quote(field);
  }
};

// A field value waiting for the whole tree, so references may point forward.
struct PendingField {
  // The component already stands in the world with its defaults; its queued values reach it in the
  // second half of Run.
  Component* component;
  const FieldInfo* field;
  Json value;  // taken out of the entry's tree, which is let go as soon as its objects stand
  FieldPlace place;
};

// One Builder serves one document. It is also the context handed to the field readers, which call
// back into it to resolve references, load assets and report faults.
class Builder final : public FieldReadContext {
 public:
  Builder(const std::string& label, std::vector<std::string>& errors) : label_(label), errors_(errors) {}

  // The order matters: objects first, then fields, then world placement. A reference can name an
  // object that comes later in the file, so no field is read until the last entry has been built.
  bool Run(Json& doc, bool isPrefab) {
    auto it = doc.is_object() ? doc.find("objects") : doc.end();
    // A document that is no object gives end() as well, so this one test covers a wrong document,
    // a missing list and a list of the wrong kind.
    if (it == doc.end() || !it->is_array())
      return Error("", "expected {\"objects\": [...]}, got " + (doc.is_object() && it != doc.end() ? "\"objects\" as " + detail::JsonKind(*it) : detail::JsonKind(doc)));
    for (auto& [k, v] : doc.items())
      if (k != "objects") Error("", "unknown key " + Quote(k));
    // Resources takes the front root of a prefab, so none or several would be wrong here. A scene
    // may hold any number, and an empty list succeeds with no roots.
    if (isPrefab && it->size() != 1)
      return Error("", "a prefab file holds exactly one root object, this one has " + std::to_string(it->size()));
    for (size_t i = 0; i < it->size(); ++i) {
      Object* o = BuildEntry((*it)[i], nullptr, "", i);
      if (o) roots_.push_back(o);
      // A large level's tree weighs as much as its objects: without this both stand at once.
      JsonReader::Dismantle((*it)[i]);
    }
    // With part of the tree missing, reading fields would add misleading lines about references to
    // objects that were never built.
    if (failed_) return false;
    for (auto& p : pending_) {
      // The readers report through Fail, which knows the field only from place_, so it is set
      // before each read.
      place_ = p.place;
      if (!p.field->read(p.value, *p.component, *this)) failed_ = true;
      JsonReader::Dismantle(p.value);  // as the tree's parts are: far cheaper than the destructor
    }
    // Placement is checked last, from the roots down, so parents are already set and objects
    // copied from prefabs are covered at their place in this tree.
    for (Object* root : roots_) CheckWorldPlacement(root->transform(), root->name());
    return !failed_;
  }

  std::vector<Object*>& roots() { return roots_; }

  // ---- FieldReadContext ----
  void Fail(std::string message) override {
    // Used for faults inside a value, where place_ tells the field; Error is for faults whose
    // object path is at hand.
    failed_ = true;
    errors_.push_back(label_ + ": " + place_.Text() + ": " + message);
  }
  // Paths start at a root of this same document, so a prefab's references begin with the name of
  // its own root object.
  Object* ResolveObject(std::string_view path) override {
    std::string error;
    Object* o = Resolve(roots_, path, error);
    if (!o) Fail(error);
    return o;
  }
  Object* LoadPrefab(std::string_view path) override {
    std::string error;
    // The load is quiet because the reason goes into this build's error list and would otherwise
    // be logged as well.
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
    if (path.empty()) {
      error = "empty reference path";
      return nullptr;
    }
    Object* found = nullptr;
    for (std::size_t start = 0;;) {
      const std::size_t slash = path.find('/', start);
      // At the last part `slash` is npos, and substr then takes the rest. In "A//B" the middle
      // part is empty, so the walk looks for a child with an empty name and the error shows "A/"
      // as the place it reached.
      const std::string_view part = path.substr(start, slash == std::string_view::npos ? slash : slash - start);
      Object* match = nullptr;
      int count = 0;
      auto consider = [&](Object* o) {
        if (o->name() == part) {
          match = o;
          ++count;
        }
      };
      if (!found) {
        for (Object* o : roots) consider(o);
      } else {
        for (Transform* c : found->transform().children()) consider(&c->gameObject());
      }
      // Siblings may share a name, but a path through that name is refused: picking one would make
      // the reference depend on their order.
      if (count != 1) {
        const std::string walked(path.substr(0, slash));  // the path up to this part
        error = count == 0 ? "no object at " + Quote(walked) + " (reference " + Quote(path) + ")"
                           : "the path " + Quote(walked) + " names " + std::to_string(count) +
                                 " objects (reference " + Quote(path) + ")";
        return nullptr;
      }
      found = match;
      // A trailing '/' names no further part.
      if (slash == std::string_view::npos || slash + 1 == path.size()) return found;
      start = slash + 1;
    }
  }

 private:
  // Returns false in every case, so that a caller can report and fail in a single return
  // statement.
  bool Error(const std::string& objectPath, const std::string& message) {
    failed_ = true;
    errors_.push_back(label_ + ": " + (objectPath.empty() ? "" : "object " + Quote(objectPath) + ": ") + message);
    return false;
  }

  static std::string Join(const std::string& parentPath, std::string_view name) {
    return parentPath.empty() ? std::string(name) : parentPath + "/" + std::string(name);
  }

  // Placement and flags shared by objects, instance roots and overrides.
  void ApplyCommon(const Members& m, Object& o, const std::string& path) {
    if (const Json* tag = m.tag) {
      if (const auto* text = tag->get_ptr<const std::string*>()) o.setTag(*text);
      else Error(path, "field \"tag\": expected a text, got " + detail::JsonKind(*tag));
    }
    if (const Json* layer = m.layer) {
      // The range is tested as a double before the value is narrowed: 4294967297 is refused here,
      // while a direct conversion to int could turn it into 1. A fraction such as 2.5 fails the
      // integer test.
      if (layer->is_number_integer() && layer->get<double>() >= 0 && layer->get<double>() <= 31) o.setLayer(layer->get<int>());
      else Error(path, "field \"layer\": expected a whole number 0..31, got " + detail::JsonKind(*layer));
    }
    if (const Json* active = m.active) {
      if (active->is_boolean()) o.SetActive(active->get<bool>());
      else Error(path, "field \"active\": expected true or false, got " + detail::JsonKind(*active));
    }
    Transform& t = o.transform();
    Vector3 v;
    if (ReadVector(m.position, "position", LevelRange::kPosition, path, v)) t.setLocalPosition(v);
    // The file gives angles, which Euler turns into the stored rotation.
    if (ReadVector(m.rotation, "rotation", LevelRange::kRotation, path, v)) t.setLocalRotation(Euler(v));
    if (ReadVector(m.scale, "scale", LevelRange::kScale, path, v)) t.setLocalScale(v);
  }

  // Each local value lies in its range, but nested scales multiply: where the
  // world's place or size of an object leaves the ranges, it is refused too.
  void CheckWorldPlacement(const Transform& t, const std::string& path) {
    const Vector3 p = t.position(), s = t.lossyScale();
    auto within = [](Vector3 v, double bound) {
      return IsWithinBound(v.x, bound) && IsWithinBound(v.y, bound) && IsWithinBound(v.z, bound);
    };
    if (!within(p, LevelRange::kPosition)) {
      Error(path, "field \"position\": its place in the world lies beyond " +
                      std::to_string(static_cast<long>(LevelRange::kPosition)) + " on some axis (its parents' scales included)");
      // Descendants are skipped after a fault: they would most likely repeat it, and the line
      // about their parent is the one that helps.
      return;
    }
    if (!within(s, LevelRange::kScale)) {
      Error(path, "field \"scale\": its size in the world is beyond " +
                      std::to_string(static_cast<long>(LevelRange::kScale)) + " times on some axis (its parents' scales included)");
      return;
    }
    for (Transform* c : t.children()) CheckWorldPlacement(*c, path + "/" + c->gameObject().name());
  }

  bool ReadVector(const Json* value, const char* key, double bound, const std::string& path, Vector3& out) {
    if (!value) return false;
    // ReadFloats reports through Fail, so the place has to be set first. It is cleared afterwards
    // because it points to the caller's path, which does not outlive the entry.
    place_ = {&path, {}, key};
    // The three numbers are written through the address of x, which relies on x, y and z lying
    // next to each other in Vector3.
    const bool read = detail::ReadFloats(*value, &out.x, 3, 3, *this, bound);
    place_ = {};
    return read;
  }

  // Returns true with `name` left as it was when an optional name is missing; the caller takes an
  // empty name to mean that the prefab's own is kept.
  bool ReadName(const Json* value, const std::string& parentPath, size_t index, bool required, std::string& name) {
    if (!value) {
      if (!required) return true;
      return Error(parentPath, "entry " + std::to_string(index) + (parentPath.empty() ? " of \"objects\"" : " of \"children\"") +
                                   " has no \"name\"");
    }
    const auto* text = value->get_ptr<const std::string*>();
    // '/' separates the parts of a reference path, so an object with one in its name could never
    // be reached by Resolve.
    if (!text || text->empty() || text->find('/') != std::string::npos || text->find('\0') != std::string::npos)
      return Error(Join(parentPath, text ? *text : "?"),
                   "field \"name\": expected a non-empty text without '/' or NUL, got " + detail::JsonKind(*value));
    name = *text;
    return true;
  }

  // Null is returned only before an object is made. Once one exists it is returned whatever else
  // fails, so a faulty root still gets into roots_ and can be discarded.
  Object* BuildEntry(const Json& e, Transform* parent, const std::string& parentPath, size_t index) {
    if (!e.is_object()) {
      Error(parentPath, "entry " + std::to_string(index) + " must be an object, got " + detail::JsonKind(e));
      return nullptr;
    }
    // The presence of "prefab" alone decides the kind of entry, whatever its value; BuildInstance
    // relies on the key being there.
    if (e.contains("prefab")) return BuildInstance(e, parent, parentPath, index);
    const Members m = Gather(e, kObjectKeys);
    std::string name;
    if (!ReadName(m.name, parentPath, index, true, name)) return nullptr;
    // The path is made before the name is moved into the new object.
    std::string path = Join(parentPath, name);
    for (std::string_view k : m.unknown) Error(path, "unknown key " + Quote(k));
    Object* o = World::Require().NewObject(std::move(name), 0);
    // The parent is set before the placement, with false so that the local values are kept; the
    // file's position, rotation and scale are local to that parent.
    if (parent) o->transform().SetParent(parent, false);
    ApplyCommon(m, *o, path);
    if (const Json* components = m.components) {
      if (!components->is_array()) Error(path, "\"components\" must be a list");
      else
        for (size_t i = 0; i < components->size(); ++i) BuildComponent((*components)[i], *o, path, i);
    }
    BuildChildren(m.children, *o, path);
    return o;
  }

  void BuildChildren(const Json* children, Object& o, const std::string& path) {
    if (!children) return;
    if (!children->is_array()) {
      Error(path, "\"children\" must be a list");
      return;
    }
    // Building recurses once per level: a hostile file nested thousands deep
    // would overflow the stack long before any real level gets near this.
    if (depth_ >= kMaxDepth) {
      Error(path, "\"children\" nested deeper than " + std::to_string(kMaxDepth) + " levels");
      return;
    }
    // Roots are built at depth 0, so an object may stand 100 levels below its root, but one at
    // that level may not have a "children" list of its own.
    ++depth_;
    // The result can be dropped: a child that was made already hangs on its parent, and one that
    // was not has left an error.
    for (size_t i = 0; i < children->size(); ++i) BuildEntry((*children)[i], &o.transform(), path, i);
    --depth_;
  }

  void BuildComponent(const Json& c, Object& o, const std::string& path, size_t index) {
    // An entry that is no object gives empty Members and so ends in the same error as one without
    // a type.
    const Members m = c.is_object() ? Gather(c, kComponentKeys) : Members();
    if (!m.type || !m.type->is_string()) {
      Error(path, "component " + std::to_string(index) + " needs a \"type\" text");
      return;
    }
    const std::string& typeName = m.type->get_ref<const std::string&>();
    for (std::string_view k : m.unknown) Error(path, "component " + Quote(typeName) + ": unknown key " + Quote(k));
    const TypeInfo* type = TypeRegistry::Find(typeName);
    // A registered type that has no create function cannot be made from data and is reported like
    // an unknown one.
    if (!type || !type->create) {
      Error(path, "component " + std::to_string(index) + ": unknown component type " + Quote(typeName));
      return;
    }
    Component* comp = o.AddComponent(*type);
    if (!comp) {
      Error(path, "component " + Quote(typeName) + " cannot be added");
      return;
    }
    if (const Json* enabled = m.enabled) {
      // AsBehaviour gives null for a component that is no behaviour. Giving "enabled" for one is a
      // fault even when its value is a proper true or false.
      auto* b = AsBehaviour(comp);
      if (!enabled->is_boolean()) Error(path, "component " + Quote(typeName) + ", field \"enabled\": expected true or false");
      else if (!b) Error(path, "component " + Quote(typeName) + " has no enabled switch");
      else b->setEnabled(enabled->get<bool>());
    }
    if (m.fields) QueueFields(*m.fields, *comp, *type, path);
  }

  // `type` is the registry's, whose name outlives the reading.
  void QueueFields(const Json& fields, Component& comp, const TypeInfo& type, const std::string& path) {
    if (!fields.is_object()) {
      Error(path, "component " + Quote(type.name) + ": \"fields\" must be an object");
      return;
    }
    // The caller's path is a local string, so a copy is kept. Growing a deque at its end leaves
    // the addresses of its elements unchanged, which the pointers in the queued places need.
    const std::string& where = paths_.emplace_back(path);
    for (const auto& [k, v] : fields.get_ref<const Json::object_t&>()) {
      const FieldInfo* f = type.FindField(k);
      if (!f) {
        errors_.push_back(label_ + ": " + OwnerText(where, type.name) + ", field " + Quote(k) + ": " + type.name +
                          " has no such field");
        failed_ = true;
        continue;
      }
      // The tree is the builder's own (Run holds it mutable) and each entry's is let go once
      // built: the value moves out rather than being copied.
      pending_.push_back({&comp, f, std::move(const_cast<Json&>(v)), {&where, type.name, f->name}});
    }
  }

  Object* BuildInstance(const Json& e, Transform* parent, const std::string& parentPath, size_t index) {
    const Members m = Gather(e, kInstanceKeys);
    // BuildEntry comes here only when the key exists, so m.prefab is not null, though its value
    // may be of any kind.
    const auto* prefab = m.prefab->get_ptr<const std::string*>();
    if (!prefab) {
      Error(parentPath, "entry " + std::to_string(index) + ": \"prefab\" must be a resource path");
      return nullptr;
    }
    const std::string& prefabPath = *prefab;
    std::string name;
    if (!ReadName(m.name, parentPath, index, false, name)) return nullptr;
    std::string error;
    // The prefab is built by a Builder of its own and has its fields read before this returns, so
    // the copy starts from finished values and the overrides queued below are applied over them.
    auto* tmpl = static_cast<Object*>(Resources::LoadOrFail(typeid(Object), prefabPath, error, true));
    // A failed load leaves no object to take a name from, so an unnamed entry is shown by its
    // prefab path: "Enemies/Bat" under "Cave" reads "Cave/Enemies/Bat".
    std::string shownPath = Join(parentPath, name.empty() ? prefabPath : name);
    if (!tmpl) {
      Error(shownPath, "prefab " + Quote(prefabPath) + " could not be loaded: " + error);
      return nullptr;
    }
    detail::CopyMap map;
    // The cached template is shared by all instances in the world, so changes are made to a copy
    // and never to `tmpl`.
    Object* o = detail::CopyHierarchy(*tmpl, map);
    if (!name.empty()) o->setName(std::move(name));
    std::string path = Join(parentPath, o->name());
    for (std::string_view k : m.unknown) Error(path, "unknown key " + Quote(k));
    if (parent) o->transform().SetParent(parent, false);
    ApplyCommon(m, *o, path);
    // Overrides come before the entry's own children are added, so their paths see just the
    // prefab's objects, and an added child with the same name cannot make them ambiguous.
    if (const Json* overrides = m.overrides) {
      if (!overrides->is_array()) Error(path, "\"overrides\" must be a list");
      else
        for (auto& ov : *overrides) ApplyOverride(ov, *o, path);
    }
    BuildChildren(m.children, *o, path);
    return o;
  }

  void ApplyOverride(const Json& ov, Object& instance, const std::string& instancePath) {
    if (!ov.is_object()) {
      Error(instancePath, "each override must be an object");
      return;
    }
    const Members m = Gather(ov, kOverrideKeys);
    std::string rel;
    if (m.path) {
      if (!m.path->is_string()) {
        Error(instancePath, "override \"path\" must be a text");
        return;
      }
      rel = m.path->get<std::string>();
    }
    // A missing or empty path means the root of the instance.
    Object* target = &instance;
    if (!rel.empty()) {
      std::vector<Object*> kids;
      // Resolve starts from a list of candidates, so the children are passed as if they were
      // roots. The path thus leaves out the instance's own name, as in "Body/Arm", and still holds
      // when the instance is renamed.
      for (Transform* c : instance.transform().children()) kids.push_back(&c->gameObject());
      std::string error;
      target = Resolve(kids, rel, error);
      if (!target) {
        Error(instancePath, "override: " + error);
        return;
      }
    }
    std::string path = rel.empty() ? instancePath : instancePath + "/" + rel;
    for (std::string_view k : m.unknown) Error(path, "override: unknown key " + Quote(k));
    ApplyCommon(m, *target, path);
    if (!m.components) return;
    if (!m.components->is_object()) {
      Error(path, "override \"components\" must map type names to fields");
      return;
    }
    // An override can change the fields of a component that is there but cannot add one or set its
    // "enabled" switch.
    for (const auto& [typeName, fields] : m.components->get_ref<const Json::object_t&>()) {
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
      // The fields are looked up in the component's own type, the one whose readers will be
      // applied to it.
      QueueFields(fields, *comp, comp->type(), path);
    }
  }

  // Both references belong to the caller and must outlive the Builder.
  const std::string& label_;
  std::vector<std::string>& errors_;
  std::vector<Object*> roots_;
  std::deque<PendingField> pending_;  // thousands in a large level: a deque never moves them as it grows
  std::deque<std::string> paths_;  // the objects of pending fields, which point here
  FieldPlace place_;
  // Set once and never cleared: a single fault anywhere makes the whole build fail.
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

// Level files are large and plain: the quick reader takes them, the full parser anything
// else and the faults.
std::optional<Json> Parse(std::string_view text, const std::string& label, std::vector<std::string>& errors) {
  std::optional<Json> read = JsonReader::Read(text);
  if (read) return read;
  try {
    return Json::parse(text);
  } catch (const Json::exception& e) {  // a syntax fault, or a number too large for a double
    errors.push_back(label + ": " + ParseMessage(e.what()));
    return std::nullopt;
  }
}

// The tree is dismantled on both outcomes, since the objects no longer need it. On failure the
// partly built roots are removed before returning, so the caller has nothing to undo.
std::optional<std::vector<Object*>> BuildParsed(Json& doc, const std::string& label, bool isPrefab,
                                                std::vector<std::string>& errors) {
  Builder b(label, errors);
  const bool built = b.Run(doc, isPrefab);
  JsonReader::Dismantle(doc);
  if (built) return std::move(b.roots());
  SceneBuilder::Discard(b.roots());
  return std::nullopt;
}

}  // namespace

std::optional<std::vector<Object*>> SceneBuilder::Build(std::string_view text, const std::string& label, bool isPrefab,
                                                         std::vector<std::string>& errors) {
  // Parse has already added the error line when it returns nothing.
  std::optional<Json> doc = Parse(text, label, errors);
  if (!doc) return std::nullopt;
  return BuildParsed(*doc, label, isPrefab, errors);
}

std::optional<std::vector<Object*>> SceneBuilder::BuildFile(const std::filesystem::path& file, const std::string& label,
                                                             bool isPrefab, std::vector<std::string>& errors) {
  FileRead read = Files::ReadPlain(file, ReadBound::kLevelData, "level data");
  // The reason is passed on under the caller's label, in the same form as faults in the content.
  if (!read.ok()) {
    errors.push_back(label + ": cannot be read: " + read.reason);
    return std::nullopt;
  }
  std::optional<Json> doc = Parse(read.bytes, label, errors);
  // The text is not needed past the reading: a large level's is megabytes, let go before
  // its objects are built.
  std::string().swap(read.bytes);
  if (!doc) return std::nullopt;
  return BuildParsed(*doc, label, isPrefab, errors);
}

// The roots must belong to the world that is current at the call, since that is the world asked to
// remove them.
void SceneBuilder::Discard(const std::vector<Object*>& roots) {
  World& w = World::Require();
  for (Object* r : roots) w.RemoveNow(*r);
}

}  // namespace Engine
