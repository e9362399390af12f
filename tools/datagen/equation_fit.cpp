/*
 * Fits Pc and om of the correlation to points sampled from a vapour-pressure equation and measures
 * how far the two differ. fitted_range first narrows the equation's range for a given Tc; both
 * fits and deviation then sample that range evenly, so they should get the same Tc. Equations give
 * Pa, while fits and deviations work in torr.
 */
#include "datagen/equation_fit.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "core/correlation.hpp"
#include "core/fit.hpp"

namespace zelta::datagen {
namespace {

constexpr TemperatureUnit kKelvin = TemperatureUnit::kelvin;

// Both ends are included, so count must be at least 2: 60 points from 300 to 418 K lie 2 K apart.
double point_T(const TRange& r, int i, int count) {
  return r.lo_K + (r.hi_K - r.lo_K) * i / (count - 1);
}

}  // namespace

double temperature_at(const VpEquation& e, double P_Pa) {
  // Every tabulated equation rises with T over its range: bisection on it.
  double lo = e.Tmin_K, hi = e.Tmax_K;
  if (e.P_Pa(lo) >= P_Pa) return lo;
  if (e.P_Pa(hi) <= P_Pa) return hi;
  // A hundred halvings shrink any tabulated range below the spacing of doubles, so no tolerance is
  // needed.
  for (int i = 0; i < 100; ++i) {
    const double mid = 0.5 * (lo + hi);
    (e.P_Pa(mid) < P_Pa ? lo : hi) = mid;
  }
  return 0.5 * (lo + hi);
}

TRange fitted_range(const VpEquation& e, double Tc) {
  TRange r;
  // With Tc = 540 K the bounds from Tc are 243 and 529.2 K. An equation already above 1 kPa at
  // Tmin gets Tmin from temperature_at, which leaves the maximum unchanged.
  r.lo_K = std::max({e.Tmin_K, kFitLowTr * Tc, temperature_at(e, kFitLowestP_Pa)});
  r.hi_K = std::min(e.Tmax_K, kFitHighTr * Tc);
  // This tests the tabulated limits, not the narrowed ones, and only reports: the caller decides
  // whether to fit.
  r.spans_omega_point = e.Tmin_K <= kOmegaTr * Tc && kOmegaTr * Tc <= e.Tmax_K;
  return r;
}

double equation_torr(const VpEquation& e, double T_K) { return e.P_Pa(T_K) * kTorrPerPa; }

PcOmFit fit_pc_om(const VpEquation& e, double Tc, const TRange& range) {
  // FitPoints holds 300 points of five arrays: too large for the stack of a loop body.
  auto data = std::make_unique<FitPoints>();
  for (int i = 0; i < kFitPoints; ++i) {
    const double T = point_T(range, i, kFitPoints);
    data->add(T, equation_torr(e, T), 1);
  }
  VpFitter fitter;
  FitCoef C = kFitStart;
  const FitAtTc result = fitter.fit(*data, C, kKelvin, Tc);
  // INFO is handed on without a check here, so the caller has to judge the fit by it.
  return {result.Pc, result.om, static_cast<int>(result.INFO)};
}

double fit_om_at_pc(const VpEquation& e, double Tc, double Pc_torr, const TRange& range,
                    double om_start) {
  // S(om) = sum r^2 with r = ln Pc + f0 + om f1 + om^2 f2 - ln P; Newton on S'(om) = 0.
  struct Term {
    double a, f1, f2;  // r = a + om f1 + om^2 f2
  };
  // Only om changes between steps, so the logarithms and VPTERM values are computed once for each
  // point.
  std::vector<Term> terms;
  for (int i = 0; i < kFitPoints; ++i) {
    const double T = point_T(range, i, kFitPoints);
    const double tau = 1.0 - T / Tc;
    terms.push_back({std::log(Pc_torr) + VPTERM(VPCOEF[0], tau) - std::log(equation_torr(e, T)),
                     VPTERM(VPCOEF[1], tau), VPTERM(VPCOEF[2], tau)});
  }
  double om = om_start;
  for (int step = 0; step < 100; ++step) {
    double g = 0, h = 0;
    for (const Term& t : terms) {
      const double r = t.a + om * t.f1 + om * om * t.f2;
      const double dr = t.f1 + 2.0 * om * t.f2;
      // g and h are half of S' and S''; the factor 2 cancels in g / h. A single term with a =
      // -0.6, f1 = 2, f2 = 0 gives g = -1.2 and h = 4 from om = 0, hence om = 0.3.
      g += r * dr;
      h += dr * dr + r * 2.0 * t.f2;
    }
    const double next = om - g / h;
    const bool done = std::fabs(next - om) < 1e-13;
    om = next;
    // om already holds the last step here. After 100 steps without convergence the latest value is
    // returned with no sign of it.
    if (done) break;
  }
  return om;
}

Deviation deviation(const VpEquation& e, double Tc, double Pc_torr, double om,
                    const TRange& range) {
  Deviation d;
  for (int i = 0; i < kAccuracyPoints; ++i) {
    const double T = point_T(range, i, kAccuracyPoints);
    const double P = Pc_torr * VPRED(VPCOEF, 1.0 - T / Tc, om);
    const double dev = 100.0 * (P - equation_torr(e, T)) / equation_torr(e, T);
    // Sums until the division below; deviations of +2 and -1 % would average to aad 1.5 and bias
    // 0.5, with max 2.
    d.aad_pct += std::fabs(dev);
    d.bias_pct += dev;
    d.max_pct = std::max(d.max_pct, std::fabs(dev));
  }
  d.aad_pct /= kAccuracyPoints;
  d.bias_pct /= kAccuracyPoints;
  return d;
}

}  // namespace zelta::datagen
