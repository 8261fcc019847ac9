#include "game/PointGrid.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
constexpr int kMaxCellsPerSide = 512;  // (about) bounds the grid's memory for widely spread points
}

PointGrid::PointGrid(std::span<const Engine::Vector2> points, float radius) : radius_(radius) {
  if (!(radius > 0)) return;
  std::vector<Entry> kept;
  for (size_t i = 0; i < points.size(); ++i)
    if (std::isfinite(points[i].x) && std::isfinite(points[i].y)) kept.push_back({points[i], i});
  if (kept.empty()) return;
  Engine::Vector2 lo = kept.front().at, hi = kept.front().at;
  for (const Entry& e : kept) {
    lo = {std::min(lo.x, e.at.x), std::min(lo.y, e.at.y)};
    hi = {std::max(hi.x, e.at.x), std::max(hi.y, e.at.y)};
  }
  corner_ = lo;
  // A point within the radius of a place then lies in the place's cell or one
  // beside it, whatever the rounding of the cell arithmetic.
  const float extent = std::max(hi.x - lo.x, hi.y - lo.y);
  cell_ = std::max(2 * radius, extent / (kMaxCellsPerSide - 1));
  if (!std::isfinite(cell_)) {  // points spread over the whole float range: one cell holds them all
    columns_ = rows_ = 1;
    first_ = {0, static_cast<int>(kept.size())};
    entries_ = std::move(kept);
    rings_ = {0};
    return;
  }
  // The same arithmetic as for each point, so the highest point's cell is the last.
  columns_ = static_cast<int>(std::floor((hi.x - lo.x) / cell_)) + 1;
  rows_ = static_cast<int>(std::floor((hi.y - lo.y) / cell_)) + 1;

  std::vector<int> cellOf(kept.size());
  first_.assign(static_cast<size_t>(columns_) * rows_ + 1, 0);
  for (size_t i = 0; i < kept.size(); ++i) {
    cellOf[i] = CellOf(kept[i].at.y, corner_.y, rows_) * columns_ + CellOf(kept[i].at.x, corner_.x, columns_);
    ++first_[cellOf[i] + 1];
  }
  for (size_t c = 1; c < first_.size(); ++c) first_[c] += first_[c - 1];
  entries_.resize(kept.size());
  std::vector<int> next(first_.begin(), first_.end() - 1);
  for (size_t i = 0; i < kept.size(); ++i) entries_[next[cellOf[i]]++] = kept[i];
  MeasureRings();
}

// Two sweeps, forward and back, each taking the smaller of a cell's count and its
// already swept neighbours' plus one: the distance in cells, moving across or diagonally.
void PointGrid::MeasureRings() {
  const int unreached = columns_ + rows_;
  rings_.assign(static_cast<size_t>(columns_) * rows_, unreached);
  for (int cell = 0; cell < columns_ * rows_; ++cell)
    if (first_[cell + 1] > first_[cell]) rings_[cell] = 0;
  auto relax = [&](int r, int c, int dr, int dc) {
    const int nr = r + dr, nc = c + dc;
    if (nr < 0 || nr >= rows_ || nc < 0 || nc >= columns_) return;
    int& ring = rings_[r * columns_ + c];
    ring = std::min(ring, rings_[nr * columns_ + nc] + 1);
  };
  for (int r = 0; r < rows_; ++r)
    for (int c = 0; c < columns_; ++c) {
      relax(r, c, -1, -1), relax(r, c, -1, 0), relax(r, c, -1, 1), relax(r, c, 0, -1);
    }
  for (int r = rows_ - 1; r >= 0; --r)
    for (int c = columns_ - 1; c >= 0; --c) {
      relax(r, c, 1, 1), relax(r, c, 1, 0), relax(r, c, 1, -1), relax(r, c, 0, 1);
    }
}

int PointGrid::CellOf(float v, float from, int count) const {
  const float at = std::floor((v - from) / cell_);
  if (std::isnan(at)) return 0;
  // Clamped before the conversion: a place far off the grid must not overflow it.
  return static_cast<int>(std::clamp(at, -1.0f, static_cast<float>(count)));
}

float PointGrid::Clearance(Engine::Vector2 place) const {
  if (entries_.empty()) return std::isfinite(place.x) && std::isfinite(place.y) ? std::numeric_limits<float>::infinity() : 0;
  if (!std::isfinite(place.x) || !std::isfinite(place.y) || !std::isfinite(cell_)) return 0;
  // Every point lies in the grid's box; a place outside is at least as far from each
  // point as its nearest place in the box, and at least as far as the box itself.
  const Engine::Vector2 top = corner_ + Engine::Vector2(static_cast<float>(columns_), static_cast<float>(rows_)) * cell_;
  const Engine::Vector2 inBox = glm::clamp(place, corner_, top);
  const Engine::Vector2 off = place - inBox;
  const float outside = std::sqrt(off.x * off.x + off.y * off.y);
  const int column = std::clamp(CellOf(inBox.x, corner_.x, columns_), 0, columns_ - 1);
  const int row = std::clamp(CellOf(inBox.y, corner_.y, rows_), 0, rows_ - 1);
  // Points `ring` cells away lie at least `ring - 1` cells away along one axis; one ring
  // less again in case the place's cell came out one off by rounding.
  const int ring = rings_[row * columns_ + column];
  const float inside = static_cast<float>(std::max(ring - 2, 0)) * cell_;
  return std::max(outside, inside);
}
