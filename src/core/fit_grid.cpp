/*
 * Runs one fit per grid Tc, passing the coefficients in C from each to the next, and picks the
 * fitted row of least RMS1P.
 */
#include "core/fit_grid.hpp"

namespace zelta {

std::vector<GridFit> fit_grid(VpFitter& fitter, const FitPoints& points, FitCoef& C,
                              TemperatureUnit TUNIT, double base, double step, std::int32_t count) {
  std::vector<GridFit> out;
  if (count < 0) return out;
  out.reserve(2 * static_cast<std::size_t>(count) + 1);
  // In 64 bits, ++k cannot overflow at the largest count.
  for (std::int64_t k = -static_cast<std::int64_t>(count); k <= count; ++k) {
    const double Tc = grid_tc(base, step, static_cast<std::int32_t>(k));
    out.push_back({Tc, fitter.fit(points, C, TUNIT, Tc)});
  }
  return out;
}

std::optional<std::size_t> least_rms1p(std::span<const GridFit> grid) {
  std::optional<std::size_t> best;
  for (std::size_t i = 0; i < grid.size(); ++i) {
    // A refused row's RMS1P stays at its default 0 and would win.
    if (grid[i].fit.status != FitAtTc::Status::fitted) continue;
    if (!best || grid[i].fit.stats.RMS1P < grid[*best].fit.stats.RMS1P) best = i;
  }
  return best;
}

}  // namespace zelta
