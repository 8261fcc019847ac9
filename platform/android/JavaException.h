#pragma once

#include <stdexcept>
#include <string>

namespace Android {

/// A failed call into the Android runtime: a missing class, method or field,
/// a null object, a result of the wrong type, or a failure inside the callee.
class JavaException : public std::runtime_error {
public:
  explicit JavaException(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace Android
