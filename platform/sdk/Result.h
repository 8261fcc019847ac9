#pragma once

#include <string>

namespace Sdk {

/// Outcome of an SDK call that can fail: success, or the failure's text.
class [[nodiscard]] Result {
public:
  static Result Ok() { return Result(); }
  static Result Fail(std::string error) { return Result(std::move(error)); }

  bool ok() const { return _error.empty(); }
  explicit operator bool() const { return ok(); }
  /// The failure's text; empty on success.
  const std::string& error() const { return _error; }

private:
  Result() = default;
  explicit Result(std::string error) : _error(error.empty() ? "unknown failure" : std::move(error)) {}
  std::string _error;
};

}  // namespace Sdk
