/*
 * Builds a FitResult in stages: grids are appended, the best row is sought in the last one, and
 * the final pass is copied out of the fitter. That copy must be made before the fitter runs again,
 * since it reports only its latest fit.
 */
#include "core/fit_result.hpp"

#include <span>

namespace zelta {

void add_grid(FitResult& r, std::vector<GridFit> rows) {
  r.grid_starts.push_back(r.grid.size());
  if (r.grid.empty()) {
    r.grid = std::move(rows);
    return;
  }
  r.grid.insert(r.grid.end(), rows.begin(), rows.end());
}

void choose_best(FitResult& r) {
  const std::size_t start = r.grid_starts.empty() ? 0 : r.grid_starts.back();
  const std::span<const GridFit> rows = std::span<const GridFit>(r.grid).subspan(start);
  const auto best = least_rms1p(rows);
  r.best.reset();
  r.best_at_edge = false;
  if (!best) return;
  // least_rms1p counts from the last grid's start: 2 in a grid starting at 5 is row 7.
  r.best = start + *best;
  auto fitted = [&](std::size_t i) { return rows[i].fit.status == FitAtTc::Status::fitted; };
  bool before = false, after = false;
  for (std::size_t i = 0; i < *best; ++i) before = before || fitted(i);
  for (std::size_t i = *best + 1; i < rows.size(); ++i) after = after || fitted(i);
  // A grid of one Tc is a fit at that Tc, not a search that could miss its minimum.
  r.best_at_edge = rows.size() > 1 && !(before && after);
}

void set_final(FitResult& r, const VpFitter& fitter, double Tc, const FitAtTc& fit,
               const FitCoef& C) {
  r.final = {Tc, fit};
  r.C = C;
  r.points.clear();
  // A refused fit has no points of its own to copy, so the list stays empty.
  if (fit.status != FitAtTc::Status::fitted) return;
  r.points.reserve(static_cast<std::size_t>(fit.stats.N));
  for (std::size_t j = 0; j < static_cast<std::size_t>(fit.stats.N); ++j)
    r.points.push_back(fitter.fitted(j));
}

}  // namespace zelta
