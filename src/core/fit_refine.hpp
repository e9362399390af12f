// Tc between the grid points: the Tc of least sum of squares within the bracket of the
// best grid row and its two neighbours, found by Brent's minimiser to 0.001 K, and the
// approximate 95 % interval of Tc from the profile of the sum of squares.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "core/fit.hpp"
#include "core/fit_grid.hpp"
#include "core/fit_uncertainty.hpp"
#include "core/units.hpp"

namespace zelta {

// The tolerance on the refined Tc and on each end of its interval [K].
inline constexpr double kRefineTolerance = 0.001;

struct RefinedTc {
  enum class Status {
    refined,
    // The grid row of least sum of squares has no fitted row on one side (an edge of
    // the grid, or a row refused there): the minimum may lie beyond, so none is given.
    not_bracketed,
    no_fitted_row,  // nothing was fitted on the grid
  };
  Status status = Status::no_fitted_row;
  std::size_t best_row = 0;  // the grid row of least sum of squares (not_bracketed, refined)
  double Tc = 0;             // [K]
  FitAtTc fit;               // at Tc
  FitCoef C{};               // the coefficients of that fit
  FitUncertainty u;          // of Pc and om at Tc, Tc held
  // The ends of the interval where SSR(Tc) <= SSR_min (1 + F(0.95; 1, N-3) / (N-3)) [K];
  // nothing where it reaches past the fitted grid rows (open). interval_defined is false
  // for fewer than 4 weighted points.
  bool interval_defined = false;
  std::optional<double> Tc_low, Tc_high;
  double SSR_limit = 0;
  std::int32_t fits = 0;  // the fits the refinement took
};

// What the refinement says, temperatures in `unit`: the Tc interval ("95 % Tc interval
// 558.974 K to 561.564 K", an open end "past the grid"), or why there is no interval or no
// optimum.
std::string refine_note(const RefinedTc& r, TemperatureUnit unit = TemperatureUnit::kelvin);

// The sum of squares of every fitted grid row (NaN for a row refused), from the
// coefficients each row's fit returned.
double grid_row_ssr(const FitPoints& points, TemperatureUnit TUNIT, const GridFit& row);

// Refines the grid (rows in rising Tc, as fit_grid gives them); every evaluation is a
// full fit from the coefficients of the fitted grid row nearest its Tc.
RefinedTc refine_tc(VpFitter& fitter, const FitPoints& points, TemperatureUnit TUNIT,
                    std::span<const GridFit> grid);

// Brent's derivative-free minimiser of f on [a, b]: the abscissa found, to within about
// 2 (sqrt(eps) |x| + tol) of a local minimum. f is called at most max_calls times.
template <class F>
double brent_minimum(F&& f, double a, double b, double tol, int max_calls = 200);

}  // namespace zelta

#include "core/fit_refine_brent.hpp"
