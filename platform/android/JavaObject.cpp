/*
 * Implements object handles as shared, immutable tables of named methods. A call looks the name up
 * and passes the arguments on unchecked; the method itself validates them.
 */
#include "platform/android/JavaObject.h"

namespace Android {

JavaObject JavaObject::Make(std::string className, std::map<std::string, Method, std::less<>> methods) {
  JavaObject object;
  object._instance = std::make_shared<const Instance>(Instance{std::move(className), std::move(methods)});
  return object;
}

const std::string& JavaObject::className() const {
  // A static empty string, so a null handle can still return a reference that stays valid.
  static const std::string none;
  return _instance ? _instance->className : none;
}

JavaValue JavaObject::CallWith(std::string_view method, std::span<const JavaValue> args) const {
  if (!_instance) throw JavaException("call of " + std::string(method) + " on a null object");
  auto found = _instance->methods.find(method);
  if (found == _instance->methods.end()) {
    throw JavaException("no method " + std::string(method) + " in " + _instance->className);
  }
  return found->second(args);
}

namespace detail {

std::string KindOf(const JavaValue& value) {
  // Must follow the order of JavaValue's alternatives: an int has index 2 and gives "int".
  static constexpr const char* kNames[] = {"nothing", "boolean", "int", "long", "float", "double", "String", "object"};
  return kNames[value.index()];
}

}  // namespace detail
}  // namespace Android
