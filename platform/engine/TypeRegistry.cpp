/*
 * Holds the process-wide table of component types under two keys. InfoFor makes an entry for a C++
 * type on first use; Name then lists it by name, so a type that was never named is reached only
 * through its C++ type. Lookups of members climb from the type to its bases, and CallMethod runs
 * what FindMethod returns.
 */
#include "platform/engine/TypeRegistry.h"

#include <algorithm>
#include <cxxabi.h>
#include <map>
#include <memory>
#include <unordered_map>

#include "platform/engine/Component.h"
#include "platform/engine/Log.h"

namespace Engine {

namespace {
struct Registry {
  // Owns the entries. Each is allocated on its own, so the pointers in byName and base, and
  // references from InfoFor, survive a rehash.
  std::unordered_map<std::type_index, std::unique_ptr<TypeInfo>> byType;
  std::map<std::string, TypeInfo*, std::less<>> byName;
};
Registry& registry() {
  static Registry* r = new Registry;  // filled from static initialisers in any order
  return *r;
}
}  // namespace

namespace detail {
std::string TypeDisplayName(std::type_index type) {
  auto& r = registry();
  if (auto it = r.byType.find(type); it != r.byType.end() && it->second->named) return it->second->name;
  int status = 0;
  // The demangled text is allocated with malloc, hence the free below; on failure the raw type
  // name is used.
  char* d = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string out = status == 0 && d ? d : type.name();
  std::free(d);
  for (std::string_view noise : {"(anonymous namespace)::", "Engine::"})
    for (size_t at; (at = out.find(noise)) != std::string::npos;) out.erase(at, noise.size());
  return out;
}
}  // namespace detail

// The nearest type wins, so a derived entry hides a base entry of the same name.
const FieldInfo* TypeInfo::FindField(std::string_view n) const {
  for (const TypeInfo* t = this; t; t = t->base)
    for (auto& f : t->fields)
      if (f.name == n) return &f;
  return nullptr;
}

// The result points into the methods vector, so adding methods to that type later may invalidate
// it.
const std::function<void(Component&)>* TypeInfo::FindMethod(std::string_view n) const {
  for (const TypeInfo* t = this; t; t = t->base)
    for (auto& [name, fn] : t->methods)
      if (name == n) return &fn;
  return nullptr;
}

const std::function<Routine(Component&)>* TypeInfo::FindRoutine(std::string_view n) const {
  for (const TypeInfo* t = this; t; t = t->base)
    for (auto& [name, fn] : t->routines)
      if (name == n) return &fn;
  return nullptr;
}

// The chain is gathered from derived to base, then read backwards. A name used at both levels
// appears twice, the base's field first.
std::vector<const FieldInfo*> TypeInfo::AllFields() const {
  std::vector<const TypeInfo*> chain;
  for (const TypeInfo* t = this; t; t = t->base) chain.push_back(t);
  std::vector<const FieldInfo*> out;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    for (auto& f : (*it)->fields) out.push_back(&f);
  return out;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
  auto& r = registry();
  auto it = r.byName.find(name);
  return it == r.byName.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::All() {
  std::vector<const TypeInfo*> out;
  for (auto& [name, info] : registry().byName) out.push_back(info);
  return out;
}

TypeInfo& TypeRegistry::InfoFor(std::type_index type, Component* (*create)()) {
  auto& r = registry();
  auto& slot = r.byType[type];
  if (!slot) {
    // Must be stored before the name is worked out: TypeDisplayName finds this same slot and reads
    // through its pointer.
    slot = std::make_unique<TypeInfo>();
    slot->cppType = type;
    slot->name = detail::TypeDisplayName(type);
  }
  // An entry made without a factory can still gain one from a later call; one already set is kept.
  if (!slot->create) slot->create = create;
  return *slot;
}

// On a clash the entry keeps its display name and stays unnamed.
void TypeRegistry::Name(TypeInfo& info, std::string name) {
  auto& r = registry();
  if (auto it = r.byName.find(name); it != r.byName.end() && it->second != &info) {
    // Two classes claiming one name is a build mistake; the first keeps it.
    Log::Write(LogLevel::Error, "two component types are registered as \"" + name + "\"");
    return;
  }
  // Renaming drops the old key, so an entry is listed under one name at a time.
  if (info.named) r.byName.erase(info.name);
  info.name = std::move(name);
  info.named = true;
  r.byName[info.name] = &info;
}

bool CallMethod(Component& component, std::string_view name) {
  const auto* fn = component.type().FindMethod(name);
  if (!fn) {
    Debug::LogError("no method \"" + std::string(name) + "\" on " + component.type().name);
    return false;
  }
  (*fn)(component);
  return true;
}

}  // namespace Engine
