// A grid of fits over Tc, as the commands and the Python module run it: one fit at each
// Tc in order, each from the coefficients the one before left, and a grid point where a
// datum lies above Tc kept as a row of its own instead of ending the grid.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/fit.hpp"

namespace zelta {

// The grid of Tc is its base, its step [K] and its count: the steps on each side of the
// base (the menu's "increments", --step and --count, step= and count=). The most steps
// on each side that a grid takes: 2 * 1000 + 1 fits already take a fraction of a second
// and fill screens; a mistyped count must not start billions of fits.
inline constexpr std::int32_t kMaxGridCount = 1000;

struct GridFit {
  double Tc = 0;  // [K]
  FitAtTc fit;
};

// Fits at grid_tc(base, step, k) for k = -count .. count; nothing for a negative count.
// C goes from fit to fit as in the fit screen; a refused grid point leaves it.
std::vector<GridFit> fit_grid(VpFitter& fitter, const FitPoints& points, FitCoef& C,
                              TemperatureUnit TUNIT, double base, double step, std::int32_t count);

// The fitted grid point of least RMS1P, the first of equal ones; nothing when no grid
// point was fitted.
std::optional<std::size_t> least_rms1p(std::span<const GridFit> grid);

}  // namespace zelta
