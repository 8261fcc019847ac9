#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/android/JavaObject.h"
#include "platform/android/JavaRuntime.h"

namespace Android {

/// Handle to a class of the runtime, for its static fields and methods.
class JavaClass {
public:
  /// Looks the class up by its full name ("android.widget.Toast", nested
  /// classes with '$'). Throws JavaException when no such class exists.
  explicit JavaClass(std::string name);

  const std::string& name() const { return _name; }

  /// Reads a static field as R. Throws JavaException for an unknown field or
  /// a value of another type.
  template <class R>
  R GetStatic(std::string_view field) const {
    return detail::FromJava<R>(GetStaticValue(field), _name + "." + std::string(field));
  }

  /// Calls a static method and converts its result to R (void ignores it).
  template <class R = void, class... A>
  R CallStatic(std::string_view method, A&&... args) const {
    std::vector<JavaValue> values{detail::ToJava(std::forward<A>(args))...};
    return detail::FromJava<R>(CallStaticWith(method, values), _name + "." + std::string(method));
  }

  JavaValue GetStaticValue(std::string_view field) const;
  JavaValue CallStaticWith(std::string_view method, std::span<const JavaValue> args) const;

private:
  std::string _name;
  JavaClassDef _def;
};

}  // namespace Android
