#include "api/fit_trust.hpp"

#include <span>

#include "api/fit.hpp"

namespace zelta::api {

FitTrust assess_fit(const FitPoints& points, const FitResult& r, bool refine) {
  FitTrust t;
  const TemperatureUnit unit = r.units.TUNIT;
  const WeightedPoints weighted = weighted_points(points, unit);
  t.grid.reserve(r.grid.size());
  // A grid row's coefficients are formed again from its Pc and om: the rows keep no C.
  for (const GridFit& g : r.grid)
    t.grid.push_back(g.fit.status == FitAtTc::Status::fitted
                         ? fit_uncertainty(weighted, g.Tc, fit_coef(g.fit.Pc, g.fit.om))
                         : FitUncertainty{});
  if (r.final.fit.status == FitAtTc::Status::fitted)
    t.final = fit_uncertainty(weighted, r.final.Tc, r.C);
  if (refine) {
    const std::size_t start = r.grid_starts.empty() ? 0 : r.grid_starts.back();
    VpFitter fitter;
    t.refined = refine_tc(fitter, points, unit, std::span<const GridFit>(r.grid).subspan(start));
  }
  return t;
}

FitUncertainty uncertainty_in(const FitUncertainty& u, PressureUnit data_unit, PressureUnit unit) {
  if (unit == data_unit) return u;
  // Every pressure unit is a factor of another.
  const double k = pc_in(1.0, data_unit, unit);
  FitUncertainty out = u;
  out.Pc_se = k * u.Pc_se;
  out.var_Pc = k * k * u.var_Pc;
  out.cov_Pc_om = k * u.cov_Pc_om;
  return out;
}

}  // namespace zelta::api
