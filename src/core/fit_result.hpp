// A fit run whole, as a report, a table, CSV, JSON or the Python module shows it: the
// grid rows in the order fitted, the best of them, the final pass with its points.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "core/fit.hpp"
#include "core/fit_grid.hpp"
#include "core/units.hpp"

namespace zelta {

struct FitResult {
  UnitSettings units;         // the data's: T and P of the points, Pc of every fit
  std::size_t M = 0;          // the points fitted
  std::size_t weighted = 0;   // of them, the points of weight 1
  std::vector<GridFit> grid;  // every grid Tc in the order fitted
  // Where each grid of the run begins in `grid`; the menus may ask for several.
  std::vector<std::size_t> grid_starts;
  std::optional<std::size_t> best;  // the grid row of least RMS1P, the first of equal ones
  // The best row has no fitted row beside it on one side: the least RMS1P of the grid
  // lies at or past that end, not between rows.
  bool best_at_edge = false;
  FitCoef grid_C{};  // the coefficients the last grid row left, where the final pass starts
  GridFit final;     // the final pass: its Tc [K] and its fit
  FitCoef C{};       // the coefficients after the final pass
  std::vector<FittedPoint> points;  // the final pass point by point, in the order read
};

// The rows of the grid that `fit_grid` gave, appended as one more grid of the run.
void add_grid(FitResult& r, std::vector<GridFit> rows);

// best and best_at_edge from the rows of the last grid of the run.
void choose_best(FitResult& r);

// The final pass, made by `fitter` at Tc [K] with coefficients C: its fit, C and every
// point as the fitter left it.
void set_final(FitResult& r, const VpFitter& fitter, double Tc, const FitAtTc& fit,
               const FitCoef& C);

}  // namespace zelta
