#include "game/PointGrid.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr int kMaxCellsPerSide = 512;  // (about) bounds the grid's memory for widely spread points
}

PointGrid::PointGrid(std::span<const Engine::Vector2> points, float radius) : radius_(radius) {
  if (!(radius > 0)) return;
  // A point off the map (not finite) is never within reach of anything.
  for (const auto& p : points)
    if (std::isfinite(p.x) && std::isfinite(p.y)) points_.push_back(p);
  if (points_.empty()) return;
  Engine::Vector2 lo = points_.front(), hi = points_.front();
  for (const auto& p : points_) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  corner_ = lo;
  // A point within the radius of a place then lies in the place's cell or one
  // beside it, whatever the rounding of the cell arithmetic.
  const float extent = std::max(hi.x - lo.x, hi.y - lo.y);
  cell_ = std::max(2 * radius, extent / (kMaxCellsPerSide - 1));
  if (!std::isfinite(cell_)) {  // points spread over the whole float range: one cell holds them all
    columns_ = rows_ = 1;
    first_ = {0, static_cast<int>(points_.size())};
    return;
  }
  // The same arithmetic as for each point, so the highest point's cell is the last.
  columns_ = static_cast<int>(std::floor((hi.x - lo.x) / cell_)) + 1;
  rows_ = static_cast<int>(std::floor((hi.y - lo.y) / cell_)) + 1;

  std::vector<int> cellOf(points_.size());
  first_.assign(static_cast<size_t>(columns_) * rows_ + 1, 0);
  for (size_t i = 0; i < points_.size(); ++i) {
    cellOf[i] = CellOf(points_[i].y, corner_.y, rows_) * columns_ + CellOf(points_[i].x, corner_.x, columns_);
    ++first_[cellOf[i] + 1];
  }
  for (size_t c = 1; c < first_.size(); ++c) first_[c] += first_[c - 1];
  std::vector<Engine::Vector2> sorted(points_.size());
  std::vector<int> next(first_.begin(), first_.end() - 1);
  for (size_t i = 0; i < points_.size(); ++i) sorted[next[cellOf[i]]++] = points_[i];
  points_ = std::move(sorted);
}

int PointGrid::CellOf(float v, float from, int count) const {
  const float at = std::floor((v - from) / cell_);
  if (std::isnan(at)) return 0;
  // Clamped before the conversion: a place far off the grid must not overflow it.
  return static_cast<int>(std::clamp(at, -1.0f, static_cast<float>(count)));
}

bool PointGrid::AnyWithin(Engine::Vector2 place) const {
  if (points_.empty() || !std::isfinite(place.x) || !std::isfinite(place.y)) return false;
  const int column = CellOf(place.x, corner_.x, columns_), row = CellOf(place.y, corner_.y, rows_);
  for (int r = std::max(row - 1, 0); r <= std::min(row + 1, rows_ - 1); ++r) {
    for (int c = std::max(column - 1, 0); c <= std::min(column + 1, columns_ - 1); ++c) {
      const int cell = r * columns_ + c;
      for (int i = first_[cell]; i < first_[cell + 1]; ++i) {
        const Engine::Vector2 d = points_[i] - place;
        if (d.x * d.x + d.y * d.y < radius_ * radius_) return true;
      }
    }
  }
  return false;
}
