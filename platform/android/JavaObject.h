#pragma once
// Desktop stand-in of the engine's bridge to the Android runtime.
//
// On a phone, program code reaches Android services by class, method and
// field names. On the desktop the same names reach stand-ins registered with
// JavaRuntime, so code written against the bridge runs unchanged: a call to a
// class, method or field that nothing registered fails with JavaException, as
// a call into a missing class does on a device.
//
// Everything here runs on the main thread.

#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/android/JavaException.h"

namespace Android {

class JavaObject;

/// A value crossing the bridge: nothing (void or null), a primitive, a text or
/// an object handle.
using JavaValue = std::variant<std::monostate, bool, int, long long, float, double, std::string, JavaObject>;

/// Handle to an object of the runtime. A default-made handle is null. Copies
/// share the object; two handles are equal when they name the same object.
class JavaObject {
public:
  /// An instance method: receives the call's arguments, returns its result.
  using Method = std::function<JavaValue(std::span<const JavaValue>)>;

  JavaObject() = default;

  /// Makes an object of `className` answering the given methods.
  static JavaObject Make(std::string className, std::map<std::string, Method, std::less<>> methods);

  /// False for a null handle.
  explicit operator bool() const { return _instance != nullptr; }
  /// The class name the object was made with; empty for null.
  const std::string& className() const;

  /// Calls an instance method with already converted arguments.
  /// Throws JavaException on a null handle or an unknown method.
  JavaValue CallWith(std::string_view method, std::span<const JavaValue> args) const;

  /// Calls an instance method and converts its result to R (void ignores it;
  /// JavaObject accepts null). Throws JavaException on a result of another type.
  template <class R = void, class... A>
  R Call(std::string_view method, A&&... args) const;

  friend bool operator==(const JavaObject& a, const JavaObject& b) { return a._instance == b._instance; }

private:
  struct Instance {
    std::string className;
    std::map<std::string, Method, std::less<>> methods;
  };
  std::shared_ptr<const Instance> _instance;
};

namespace detail {

/// Converts a C++ argument to a bridge value (texts of any kind become std::string).
template <class A>
JavaValue ToJava(A&& arg) {
  using D = std::decay_t<A>;
  if constexpr (std::is_same_v<D, const char*> || std::is_same_v<D, char*> || std::is_same_v<D, std::string_view>) {
    return JavaValue(std::string(arg));
  } else {
    return JavaValue(std::forward<A>(arg));
  }
}

/// Name of the kind of value held, for error messages.
std::string KindOf(const JavaValue& value);

/// Converts a call result to R or throws JavaException naming `what`.
template <class R>
R FromJava(JavaValue&& value, std::string_view what) {
  if constexpr (std::is_void_v<R>) {
    (void)value;
    (void)what;
  } else {
    if constexpr (std::is_same_v<R, JavaObject>) {
      if (std::holds_alternative<std::monostate>(value)) return JavaObject();
    }
    if (auto* held = std::get_if<R>(&value)) return std::move(*held);
    throw JavaException(std::string(what) + " returned " + KindOf(value) + ", not the expected type");
  }
}

}  // namespace detail

template <class R, class... A>
R JavaObject::Call(std::string_view method, A&&... args) const {
  std::vector<JavaValue> values{detail::ToJava(std::forward<A>(args))...};
  return detail::FromJava<R>(CallWith(method, values), className() + "." + std::string(method));
}

}  // namespace Android
