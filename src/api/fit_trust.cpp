/*
 * Works out how far a finished fit can be relied on, from the points and the result that fit.cpp's
 * functions fill. Grid rows and the final pass get their uncertainties separately, and the best Tc
 * can be refined on request. The points must be those of the fit, as their unit is read from the
 * result.
 */
#include "api/fit_trust.hpp"

#include <span>

#include "api/fit.hpp"

namespace zelta::api {

std::vector<FitUncertainty> grid_uncertainties(const FitPoints& points, const FitResult& r,
                                               const std::function<void()>& between) {
  const WeightedPoints weighted = weighted_points(points, r.units.TUNIT);
  std::vector<FitUncertainty> out;
  out.reserve(r.grid.size());
  // A grid row's coefficients are formed again from its Pc and om: the rows keep no C.
  for (const GridFit& g : r.grid) {
    if (!out.empty() && between) between();
    // An unfitted row gets an empty entry, keeping the output index for index with r.grid.
    out.push_back(g.fit.status == FitAtTc::Status::fitted
                      ? fit_uncertainty(weighted, g.Tc, fit_coef(g.fit.Pc, g.fit.om))
                      : FitUncertainty{});
  }
  return out;
}

FitUncertainty final_uncertainty(const FitPoints& points, const FitResult& r) {
  if (r.final.fit.status != FitAtTc::Status::fitted) return {};
  return fit_uncertainty(weighted_points(points, r.units.TUNIT), r.final.Tc, r.C);
}

RefinedTc refined_tc(const FitPoints& points, const FitResult& r) {
  // Only the rows of the last grid are refined, from its recorded start onwards.
  const std::size_t start = r.grid_starts.empty() ? 0 : r.grid_starts.back();
  VpFitter fitter;
  return refine_tc(fitter, points, r.units.TUNIT, std::span<const GridFit>(r.grid).subspan(start));
}

FitTrust assess_fit(const FitPoints& points, const FitResult& r, bool refine) {
  FitTrust t;
  t.grid = grid_uncertainties(points, r);
  t.final = final_uncertainty(points, r);
  if (refine) t.refined = refined_tc(points, r);
  return t;
}

FitUncertainty uncertainty_in(const FitUncertainty& u, PressureUnit data_unit, PressureUnit unit) {
  if (unit == data_unit) return u;
  // Every pressure unit is a factor of another.
  const double k = pc_in(1.0, data_unit, unit);
  // The variance of om has no pressure in it and is kept. From torr to atm k is 1/760, so a Pc_se
  // of 76 becomes 0.1 and a var_Pc of 5776 becomes 0.01.
  FitUncertainty out = u;
  out.Pc_se = k * u.Pc_se;
  out.var_Pc = k * k * u.var_Pc;
  out.cov_Pc_om = k * u.cov_Pc_om;
  return out;
}

}  // namespace zelta::api
