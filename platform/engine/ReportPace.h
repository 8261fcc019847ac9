#pragma once
// How often one recurring fault is told: at once, then at most once an
// interval while it lasts with the same reason, and once when it ends. A write
// that fails every frame is thus a few lines, not thousands.

#include <optional>
#include <string>
#include <string_view>

namespace Engine {

class ReportPace {
 public:
  /// One minute between repeats of the same fault.
  static constexpr double DefaultInterval = 60.0;

  explicit ReportPace(double intervalSeconds = DefaultInterval) : interval_(intervalSeconds) {}

  /// A failure at `now` (seconds on any steady clock) for `reason`: true when
  /// it is to be told (the first, a new reason, or a repeat due).
  bool Failure(double now, std::string_view reason);
  /// A success: true when it ends a fault that was told (worth one line).
  bool Success();
  /// True while the last outcome was a failure.
  bool failing() const { return lastTold_.has_value(); }

 private:
  double interval_;
  std::optional<double> lastTold_;
  std::string reason_;
};

}  // namespace Engine
