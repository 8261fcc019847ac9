#pragma once

#include <span>
#include <string>

#include "platform/android/JavaObject.h"

namespace Android {

/// Argument `index` of a stand-in method as T. Throws JavaException naming
/// `method` when the argument is missing or of another type, as the runtime
/// does for a call whose signature matches nothing.
template <class T>
const T& ArgAs(std::span<const JavaValue> args, std::size_t index, std::string_view method) {
  if (index >= args.size()) {
    throw JavaException(std::string(method) + ": missing argument " + std::to_string(index + 1));
  }
  if (auto* value = std::get_if<T>(&args[index])) return *value;
  throw JavaException(std::string(method) + ": argument " + std::to_string(index + 1) + " is " +
                      detail::KindOf(args[index]));
}

}  // namespace Android
