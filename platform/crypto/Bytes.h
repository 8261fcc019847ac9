#pragma once
// Byte strings and the error value every crypto call returns instead of throwing.

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace Crypto {

using Bytes = std::vector<std::uint8_t>;

/// Why a crypto operation failed, in words fit for a log line.
struct Error {
  std::string message;
};

/// Either a value or the error that prevented it. Test with `ok()` before `value()`.
template <class T>
class Result {
 public:
  Result(T value) : _v(std::move(value)) {}
  Result(Error error) : _v(std::move(error)) {}

  /// True when a value is held.
  bool ok() const { return std::holds_alternative<T>(_v); }
  explicit operator bool() const { return ok(); }
  /// The value; only valid when `ok()`.
  T& value() { return std::get<T>(_v); }
  const T& value() const { return std::get<T>(_v); }
  /// The error; only valid when not `ok()`.
  const Error& error() const { return std::get<Error>(_v); }

 private:
  std::variant<T, Error> _v;
};

}  // namespace Crypto
