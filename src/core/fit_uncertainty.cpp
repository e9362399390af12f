#include "core/fit_uncertainty.hpp"

#include <cmath>
#include <limits>
#include <vector>

#include "core/correlation.hpp"

namespace zelta {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The model ln P of one point at (C1, C2), summed in the order the fit sums it.
double model(double xw1, double xw2, double xw3, const FitCoef& C) {
  return ((xw3 * C[1]) * C[1] + xw2 * C[1]) + xw1 + C[0];
}

}  // namespace

FitCoef fit_coef(double Pc, double om) { return {std::log(Pc) - std::log(10.0) * om, om}; }

WeightedPoints weighted_points(const FitPoints& points, TemperatureUnit TUNIT) {
  WeightedPoints w;
  w.T_K.reserve(points.size());
  w.lnP.reserve(points.size());
  for (std::size_t j = 0; j < points.size(); ++j) {
    if (points.weight(j) == 0.0) continue;  // adds nothing to J or to the residuals
    const VpPoint p = points[j];
    w.T_K.push_back(TUTOK(TUNIT, p.T));
    w.lnP.push_back(std::log(p.P));
  }
  return w;
}

FitUncertainty fit_uncertainty(const FitPoints& points, TemperatureUnit TUNIT, double Tc,
                               const FitCoef& C) {
  return fit_uncertainty(weighted_points(points, TUNIT), Tc, C);
}

FitUncertainty fit_uncertainty(const WeightedPoints& points, double Tc, const FitCoef& C) {
  FitUncertainty u;
  const double ln10 = std::log(10.0);
  const std::size_t n = points.T_K.size();
  const double per_Tc = 1.0 / Tc;
  u.N_weighted = static_cast<std::int32_t>(n);
  // The steps lmdif's forward differences take.
  const double eps = std::sqrt(kFitEpsilon);
  double h[kFitCoefs];
  FitCoef shifted[kFitCoefs];
  for (int k = 0; k < kFitCoefs; ++k) {
    shifted[k] = C;
    h[k] = eps * std::fabs(C[k]);
    if (h[k] == 0.0) h[k] = eps;
    shifted[k][k] = C[k] + h[k];
  }
  double ssr = 0, a = 0, b = 0, d = 0;  // J'J = [[a, b], [b, d]]
  for (std::size_t i = 0; i < n; ++i) {
    // The powers of tau from one square root: a standard error needs no more than a few
    // ulps, not the bits of pow that the fit's own terms keep.
    // One division: 1 / (1 - tau) = Tc / T.
    const double over = Tc / points.T_K[i];
    const double tau = 1.0 - points.T_K[i] * per_Tc;
    const double t15 = tau * std::sqrt(tau), t25 = t15 * tau, t5 = t25 * t25;
    auto term = [&](const VpRow& c) {
      return (c[0] * tau + c[1] * t15 + c[2] * t25 + c[3] * t5) * over;
    };
    const double xw1 = term(VPCOEF[0]), xw2 = ln10 + term(VPCOEF[1]), xw3 = term(VPCOEF[2]),
                 y = points.lnP[i];
    const double f = model(xw1, xw2, xw3, C) - y;
    const double j1 = ((model(xw1, xw2, xw3, shifted[0]) - y) - f) / h[0];
    const double j2 = ((model(xw1, xw2, xw3, shifted[1]) - y) - f) / h[1];
    ssr += f * f;
    a += j1 * j1;
    b += j1 * j2;
    d += j2 * j2;
  }
  u.SSR = ssr;
  const double det = a * d - b * b;
  // Columns parallel to the precision of the sums: (J'J)^-1 would be noise.
  const bool singular = !(det > 1e-12 * a * d) || !std::isfinite(det);
  u.lnPc_se = u.Pc_se = u.om_se = u.corr = u.var_Pc = u.cov_Pc_om = u.var_om = kNaN;
  if (u.N_weighted <= kFitCoefs || singular || !std::isfinite(ssr)) return u;
  const double s2 = ssr / (u.N_weighted - kFitCoefs);
  // Covariance of (C1, C2), then of (ln Pc, om) with ln Pc = C1 + ln10 C2.
  const double v11 = s2 * d / det, v12 = -s2 * b / det, v22 = s2 * a / det;
  const double var_ln = v11 + 2.0 * ln10 * v12 + ln10 * ln10 * v22;
  const double cov_ln = v12 + ln10 * v22;
  const double Pc = fit_pc(C);
  u.defined = true;
  u.lnPc_se = std::sqrt(var_ln);
  u.Pc_se = Pc * u.lnPc_se;
  u.om_se = std::sqrt(v22);
  u.corr = var_ln > 0 && v22 > 0 ? cov_ln / std::sqrt(var_ln * v22) : kNaN;
  u.var_Pc = Pc * Pc * var_ln;
  u.cov_Pc_om = Pc * cov_ln;
  u.var_om = v22;
  return u;
}

}  // namespace zelta
