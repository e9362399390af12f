// How far the data support a fit: the standard errors and the correlation of Pc and om
// at every grid row and at the final pass, and the Tc of least sum of squares between
// the grid rows with its interval, for the commands and the module alike.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "core/fit.hpp"
#include "core/fit_refine.hpp"
#include "core/fit_result.hpp"
#include "core/fit_uncertainty.hpp"
#include "core/units.hpp"

namespace zelta::api {

struct FitTrust {
  std::vector<FitUncertainty> grid;  // one per row of the result's grid
  FitUncertainty final;              // of the final pass
  std::optional<RefinedTc> refined;  // when asked: over the result's last grid
};

// The uncertainties of the result's fits over `points` (those it was fitted to); with
// `refine`, the refined Tc too, by a fitter of its own.
FitTrust assess_fit(const FitPoints& points, const FitResult& r, bool refine);

// The parts of assess_fit, for a surface that works each out only when it is asked for.
// between() is called before every row after the first (a way to stop a long grid);
// what it throws reaches the caller.
std::vector<FitUncertainty> grid_uncertainties(const FitPoints& points, const FitResult& r,
                                               const std::function<void()>& between = {});
FitUncertainty final_uncertainty(const FitPoints& points, const FitResult& r);
RefinedTc refined_tc(const FitPoints& points, const FitResult& r);

// An uncertainty with Pc_se, var_Pc and cov_Pc_om in `unit` rather than the data's
// pressure unit; the same bits when the units are the same.
FitUncertainty uncertainty_in(const FitUncertainty& u, PressureUnit data_unit, PressureUnit unit);

}  // namespace zelta::api
