/*
 * Resolves a class by name once, at construction, then serves static reads and calls from the
 * stored definition. A field is a function run on each read, so its value can change between
 * reads.
 */
#include "platform/android/JavaClass.h"

namespace Android {
namespace {

JavaClassDef Lookup(const std::string& name) {
  auto def = JavaRuntime::Find(name);
  if (!def) throw JavaException("class not found: " + name);
  return std::move(*def);
}

}  // namespace

// _def is initialized from the member _name, which must stay declared before it.
JavaClass::JavaClass(std::string name) : _name(std::move(name)), _def(Lookup(_name)) {}

JavaValue JavaClass::GetStaticValue(std::string_view field) const {
  auto found = _def.staticFields.find(field);
  if (found == _def.staticFields.end()) throw JavaException("no static field " + std::string(field) + " in " + _name);
  return found->second();
}

JavaValue JavaClass::CallStaticWith(std::string_view method, std::span<const JavaValue> args) const {
  auto found = _def.staticMethods.find(method);
  if (found == _def.staticMethods.end()) {
    throw JavaException("no static method " + std::string(method) + " in " + _name);
  }
  return found->second(args);
}

}  // namespace Android
