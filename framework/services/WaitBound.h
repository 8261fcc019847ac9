#pragma once
// A bound on a wait for an outside service, counted in real seconds from the
// moment the wait is started (not from when its owner was made), so a service
// that nobody has asked to start yet never gives up by itself.

#include <optional>
#include <string>

namespace Kestrane {

class WaitBound {
 public:
  /// A bound of `seconds` real seconds, not yet started.
  explicit constexpr WaitBound(float seconds) : _seconds(seconds) {}

  /// Starts (or starts again) counting from now.
  void Start();
  /// True once the bound has been started.
  bool Started() const { return _start.has_value(); }
  /// True once started and `seconds` real seconds have passed since.
  bool Expired() const;
  /// The bound written for a log line: "5 s".
  std::string Text() const;

 private:
  float _seconds;
  std::optional<float> _start;
};

}  // namespace Kestrane
