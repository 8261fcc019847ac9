#pragma once
// Points on the ground sorted into square cells, to answer "does any point lie
// within the radius of this place?" by looking only at the cells around it.
// The bot asks this for every spot of the road against thousands of points of
// the cars' routes when it reads a level.
//
//   PointGrid grid(points, radius);
//   if (grid.AnyWithin(place)) ...
//
// The answer is the same as testing every point with
// `d.x * d.x + d.y * d.y < radius * radius`, `d` being the point minus the place.

#include <span>
#include <vector>

#include "platform/engine/Math.h"

class PointGrid {
 public:
  // `radius` in the units of the points; zero or less finds nothing.
  PointGrid(std::span<const Engine::Vector2> points, float radius);

  // True when some point lies strictly closer than the radius to `place`.
  bool AnyWithin(Engine::Vector2 place) const;

 private:
  // The cell column (or row) holding coordinate `v` measured from the grid's
  // corner `from`, which may lie outside the grid (kept within one of its edges).
  int CellOf(float v, float from, int count) const;

  float radius_;
  float cell_ = 1;                 // side of a cell, at least twice the radius
  Engine::Vector2 corner_{0, 0};   // lowest x and y of all points
  int columns_ = 0, rows_ = 0;
  std::vector<int> first_;         // per cell (row-major), index into points_ of its first point; one more at the end
  std::vector<Engine::Vector2> points_;  // the points, cell by cell
};
