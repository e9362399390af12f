// What zelta fit found, and its table on standard output: a row per grid Tc, the best
// marked, then the final pass, as text, CSV or JSON.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "commands/fit_args.hpp"
#include "core/fit_grid.hpp"
#include "core/fit_refine.hpp"
#include "core/fit_uncertainty.hpp"

namespace zelta::commands {

struct FitResults {
  std::vector<GridFit> grid;
  std::optional<std::size_t> best;  // the grid row of least RMS1P
  GridFit final;
  FitCoef C{};
  std::int32_t points = 0;
  std::vector<FitUncertainty> grid_u;  // of each grid row
  FitUncertainty final_u;
  std::optional<RefinedTc> refined;  // with --refine
};

// The uncertainties of the grid rows and of the final pass.
void add_uncertainties(FitResults& r, const FitPoints& points, TemperatureUnit TUNIT);

// The first datum a fit refused: "point N at T K", counted from 1 in the order read.
std::string datum(const FitAtTc& f);

// Why a grid point could not be fitted, in words.
std::string refusal(const FitAtTc& f);

// The whole table in the format of `o`.
std::string fit_table(const FitResults& r, const FitOptions& o);

}  // namespace zelta::commands
