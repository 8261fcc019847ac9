#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/engine/FieldCodec.h"
#include "platform/engine/Math.h"

namespace Engine {

// The control points of a route, with a stamp that changes with every edit. A curve built
// from the points stays good while the stamp is the one it was built at, so noticing an
// edit costs one comparison however long the list is. Every edit goes through here.
class RoutePoints {
 public:
  RoutePoints() = default;
  // A copy holds the same points, so it keeps the stamp.
  RoutePoints(const RoutePoints&) = default;
  RoutePoints& operator=(const RoutePoints&) = default;
  // Replaces every point.
  RoutePoints& operator=(std::vector<Vector3> points);

  const std::vector<Vector3>& list() const { return list_; }
  std::size_t size() const { return list_.size(); }
  bool empty() const { return list_.empty(); }
  const Vector3& operator[](std::size_t i) const { return list_[i]; }
  auto begin() const { return list_.begin(); }
  auto end() const { return list_.end(); }

  // Adds a point at the end.
  void push_back(const Vector3& point);

  // Taken from one count for all lists in the process, so no two different lists share a
  // stamp; 0 only for the empty list of a fresh object.
  std::uint64_t stamp() const { return stamp_; }

 private:
  void Edited();

  std::vector<Vector3> list_;
  std::uint64_t stamp_ = 0;
};

// Level data and copies: the points as a plain list of [x, y, z].
template <>
struct FieldCodec<RoutePoints> {
  static bool Read(const Json& v, RoutePoints& out, FieldReadContext& ctx) {
    std::vector<Vector3> points;
    if (!FieldCodec<std::vector<Vector3>>::Read(v, points, ctx)) return false;
    out = std::move(points);
    return true;
  }
  static void Copy(const RoutePoints& from, RoutePoints& to, const FieldCopyContext&) { to = from; }
};

}  // namespace Engine
