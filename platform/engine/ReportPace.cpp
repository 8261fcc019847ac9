/*
 * Decides when a lasting fault is reported, from the last told time and reason, which Failure sets
 * and Success clears.
 */
#include "platform/engine/ReportPace.h"

namespace Engine {

bool ReportPace::Failure(double now, std::string_view reason) {
  if (lastTold_ && reason == reason_ && now - *lastTold_ < interval_) return false;
  lastTold_ = now;
  reason_ = std::string(reason);
  return true;
}

bool ReportPace::Success() {
  const bool ended = lastTold_.has_value();
  lastTold_.reset();
  reason_.clear();
  return ended;
}

}  // namespace Engine
