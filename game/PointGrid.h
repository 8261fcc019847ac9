#pragma once
// Points on the ground sorted into square cells, to find the points within a
// radius of a place by looking only at the cells around it, and to say how far
// a place is at least from every point. The bot reads the spots of its road
// into one to judge thousands of points of the cars' routes against them, and
// skips along a route while it stays far from the road.
//
//   PointGrid grid(points, radius);
//   grid.ForEachWithin(place, [](size_t i) { ... points[i] is near ... });
//   float far = grid.Clearance(place);
//
// "Within" is exactly `d.x * d.x + d.y * d.y < radius * radius`, `d` being the
// place minus the point: the same answer as testing every point.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <span>
#include <vector>

#include "platform/engine/Math.h"

class PointGrid {
 public:
  // `radius` in the units of the points; zero or less finds nothing. Points that
  // are not finite are never within reach of anything.
  PointGrid(std::span<const Engine::Vector2> points, float radius);

  // Calls `visit(i)` for every point `i` (its index among the points given) within
  // the radius of `place`, in no particular order.
  template <class Visit>
  void ForEachWithin(Engine::Vector2 place, Visit&& visit) const;

  // A distance that no point is nearer to `place` than; 0 when one may be near, or
  // for a place that is not finite. Units.
  float Clearance(Engine::Vector2 place) const;

 private:
  struct Entry {
    Engine::Vector2 at;
    size_t index;
  };
  // The cell column (or row) holding coordinate `v` measured from the grid's
  // corner `from`, which may lie outside the grid (kept within one of its edges).
  int CellOf(float v, float from, int count) const;
  // Fills `rings_`.
  void MeasureRings();

  float radius_;
  float cell_ = 1;                // side of a cell, at least twice the radius
  Engine::Vector2 corner_{0, 0};  // lowest x and y of all points
  int columns_ = 0, rows_ = 0;
  std::vector<int> first_;        // per cell (row-major), index into entries_ of its first point; one more at the end
  std::vector<Entry> entries_;    // the points, cell by cell
  std::vector<int> rings_;        // per cell, how many cells away (across or diagonally) the nearest point's cell is
};

template <class Visit>
void PointGrid::ForEachWithin(Engine::Vector2 place, Visit&& visit) const {
  if (entries_.empty() || !std::isfinite(place.x) || !std::isfinite(place.y)) return;
  const int column = CellOf(place.x, corner_.x, columns_), row = CellOf(place.y, corner_.y, rows_);
  const int left = std::max(column - 1, 0), right = std::min(column + 1, columns_ - 1);
  // Held here, as `visit` may write through a pointer that could alias any member.
  const float reach = radius_ * radius_;
  const Entry* entries = entries_.data();
  for (int r = std::max(row - 1, 0); r <= std::min(row + 1, rows_ - 1); ++r) {
    // The cells of a row lie one after another among the entries.
    const Entry* end = entries + first_[r * columns_ + right + 1];
    for (const Entry* e = entries + first_[r * columns_ + left]; e < end; ++e) {
      const Engine::Vector2 d = place - e->at;
      if (d.x * d.x + d.y * d.y < reach) visit(e->index);
    }
  }
}
