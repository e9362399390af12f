// The fit of Pc and om to vapour-pressure data, as the commands and the Python module
// ask for it: a grid of Tc, the best of it, a final pass with its points, each rule and
// limit of a fit decided here once (set integers, counts, comments, the grid, the points
// a fit needs) and every refusal an api::Error naming the argument or the point.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/fit.hpp"
#include "core/fit_grid.hpp"
#include "core/fit_result.hpp"
#include "core/units.hpp"
#include "files/vp_data.hpp"

namespace zelta::api {

// The most steps on each side of the grid's base.
inline constexpr std::int32_t kMaxGridCount = zelta::kMaxGridCount;
// The most set integers one fit names.
inline constexpr std::size_t kMaxFitSets = kMaxSelectedSets;
// The longest description of a report (its field on the comment line) [bytes].
inline constexpr std::size_t kMaxFitComment = 80;
// Above this Tc [K] a fit is noted as implausible: about twice the highest Tc of
// ZELTA.DAT (n-C100, 1022 K) and well above any petroleum pseudo-component's.
inline constexpr double kHighestPlausibleTcK = 2000;

// What a surface calls its arguments and its points in a refusal.
struct FitNames {
  std::string_view tc, step, count, final_tc, sets, tc_unit;
  // Points counted from 1 ("point 3 at 400 K") or indexed from 0 ("T[2] = 400.0 K").
  bool points_from_one = true;
  // How a number is written in a message; fields::general when none.
  std::string (*number)(double) = nullptr;
};
inline constexpr FitNames kCommandFitNames{"--tc",   "--step",    "--count", "--final-tc",
                                           "--sets", "--tc-unit", true,      nullptr};

// A grid of Tc: base + k step for k = -count .. count, in the unit tc_unit.
struct GridSpec {
  double base = 0;
  double step = 0;
  std::int32_t count = 0;
  TemperatureUnit tc_unit = TemperatureUnit::kelvin;
};

// The checks of the arguments alone, before any data are read; Error{bad_value} or
// Error{usage} naming the argument. A count above 0 needs a step other than 0.
void check_grid(const GridSpec& grid, const FitNames& names);
// A critical temperature [unit]: finite, above 0 K, and printable in the fields a fit
// writes it in (the report's 7.2 and 8.3 in K, the table's 8.3 in `unit`).
void check_tc(std::string_view argument, double Tc, TemperatureUnit unit, const FitNames& names);
// "--tc = 1e+05 K is above any plausible critical temperature (2000 K); fitted all the
// same" for a grid reaching above kHighestPlausibleTcK, for the note or the warning.
std::optional<std::string> grid_tc_note(const GridSpec& grid, const FitNames& names);
std::optional<std::string> tc_note(std::string_view argument, double Tc, TemperatureUnit unit,
                                   const FitNames& names);
// A step count given as a number: a whole number from 0 to kMaxGridCount.
std::int32_t grid_count(double count, const FitNames& names);
// Set integers to select: each 1 or more, none twice, at most kMaxFitSets.
void check_sets(std::span<const std::int32_t> sets, const FitNames& names);
// A report's description: one line, no control characters, at most kMaxFitComment bytes.
void check_comment(std::string_view argument, std::string_view text);
// A point's set integer given as a number: a whole non-zero 32-bit integer.
std::int32_t set_id(double value, std::size_t j, const FitNames& names);

// Tc [K] of grid row k.
double grid_tc_K(const GridSpec& grid, std::int32_t k);

// What a fit is asked for beside its points.
struct FitRequest {
  TemperatureUnit t_unit = TemperatureUnit::celsius;  // the points' temperatures
  PressureUnit p_unit = PressureUnit::torr;           // the points' pressures
  GridSpec grid;
  std::optional<double> final_tc;  // [grid.tc_unit]; the best grid Tc when none
  FitCoef start = kFitStart;
  // A grid Tc below a data temperature ends the fit, as in the menus (the report, the
  // module); otherwise it is a row of its own and the grid goes on.
  bool refuse_grid_below_data = false;
  // Said before the refusal of such a grid row: why the surface refuses it.
  std::string_view grid_below_data_because;
  FitNames names = kCommandFitNames;
  // Called before every grid fit after the first: how a surface stops a long grid
  // (Ctrl-C in Python). What it throws ends the fit and reaches the caller.
  std::function<void()> between_fits;
};

// The grid, its best row and the final pass. Refused with Error{malformed} when the
// points cannot make a fit (fewer than two weighted points of two distinct
// temperatures, a temperature at or below 0 K), Error{bad_value} when the grid or the
// final Tc cannot be fitted (below the data: naming the highest data temperature; a Tc
// at which 1 - T/Tc rounds to 1).
FitResult fit(const FitPoints& points, const FitRequest& request);

// fit() in two halves, for a surface that makes the final pass only when it is asked
// for: the grid with its best row and the grid's refusals, then the final pass of that
// result (from the coefficients the grid left, as fit() makes it) with its refusals.
FitResult fit_grid(const FitPoints& points, const FitRequest& request);
void final_pass(const FitPoints& points, const FitRequest& request, FitResult& r);

// One fit at Tc [tc_unit] from start with its points: the result's final pass, no grid.
FitResult fit_at(const FitPoints& points, const FitRequest& request, double Tc);

// The points a fit can be made of: at least two weighted points of at least two distinct
// temperatures, none at or below 0 K; Error{malformed} otherwise.
void check_points(const FitPoints& points, TemperatureUnit t_unit, const FitNames& names);

// "fitted Pc = 199 torr is below any fluid's critical pressure (1 atm); ..." for a final
// pass whose Pc is below one atmosphere, shown in `unit`: most often the data's
// pressures read in another unit than theirs. None for a plausible Pc.
std::optional<std::string> fitted_pc_note(const FitResult& r, PressureUnit unit,
                                          const FitNames& names);

// A Pc of the fit [the data's p_unit] in `unit`; the same bits when it is the data's.
double pc_in(double Pc, PressureUnit data_unit, PressureUnit unit);
// A Tc [K] in `unit`; the same bits in K.
double tc_in(double Tc_K, TemperatureUnit unit);

}  // namespace zelta::api
