/*
 * Replaces or extends the list, then takes a fresh stamp.
 */
#include "platform/motion/RoutePoints.h"

#include <atomic>
#include <utility>

namespace Engine {

RoutePoints& RoutePoints::operator=(std::vector<Vector3> points) {
  list_ = std::move(points);
  Edited();
  return *this;
}

void RoutePoints::push_back(const Vector3& point) {
  list_.push_back(point);
  Edited();
}

void RoutePoints::Edited() {
  static std::atomic<std::uint64_t> edits{0};
  // Adding 1 keeps 0 for lists never edited; relaxed order is enough because only uniqueness
  // matters.
  stamp_ = edits.fetch_add(1, std::memory_order_relaxed) + 1;
}

}  // namespace Engine
