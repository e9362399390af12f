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

// The most increments on each side of the base that a grid takes. A grid of 2 * 1000 + 1
// fits already takes a fraction of a second and fills screens; a mistyped increment
// number must not start billions of fits.
inline constexpr std::int32_t kMaxGridIncrements = 1000;

struct GridFit {
  double Tc = 0;  // [K]
  FitAtTc fit;
};

// Fits at grid_tc(base, size, k) for k = -NINC .. NINC; nothing for a negative NINC.
// C goes from fit to fit as in the fit screen; a refused grid point leaves it.
std::vector<GridFit> fit_grid(VpFitter& fitter, const FitPoints& points, FitCoef& C,
                              TemperatureUnit TUNIT, double base, double size, std::int32_t NINC);

// The fitted grid point of least RMS1P, the first of equal ones; nothing when no grid
// point was fitted.
std::optional<std::size_t> least_rms1p(std::span<const GridFit> grid);

}  // namespace zelta
