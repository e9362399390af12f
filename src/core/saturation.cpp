#include "core/saturation.hpp"

#include <cmath>

namespace zelta {

TsatResult tsat_solve(double Tc, double Pc, double om, double P, const VpTable& c) {
  using Status = TsatResult::Status;
  if (TSAT_PC_LIMIT * Pc < P) return {Status::above_999_pc, 0.0, 0};

  double tau = 1.0 - (TSAT_START_TR * Tc) / Tc;
  const double y = std::log(P / Pc);
  const double om2 = om * om;
  int count = 0;
  for (;;) {
    // Tested from the second pass on; at most 1001 Newton steps in all.
    if (count > TSAT_MAX_COUNT) return {Status::no_convergence, 0.0, count};
    const VpPowers p = vp_powers(tau);
    const TermSlope t0 = VPTRMD(p, c[0]);
    const TermSlope t1 = VPTRMD(p, c[1]);
    const TermSlope t2 = VPTRMD(p, c[2]);
    const double ln_pr = om2 * t2.f + om * t1.f + t0.f;
    const double slope = om2 * t2.d + om * t1.d + t0.d;
    const double next = tau - (y - ln_pr) / (-slope);
    const double change = std::fabs(next - tau);
    tau = next;
    const double Tr = 1.0 - tau;
    ++count;
    // Outside 0 < tau < 1 (or not a number) the series cannot be evaluated again:
    // stop here rather than carry a NaN through the remaining steps.
    if (!(tau > 0.0 && tau < 1.0)) return {Status::no_convergence, 0.0, count};
    if (change < TSAT_TOLERANCE) return {Status::ok, Tc * Tr, count};
  }
}

OmegaResult omega_solve(double Tr, double Pr, const VpTable& c) {
  const double tau = 1.0 - Tr;
  const double y = std::log(Pr);
  const VpPowers p = vp_powers(tau);
  const double f0 = VPTERM(c[0], p);
  const double f1 = VPTERM(c[1], p);
  const double f2 = VPTERM(c[2], p);

  OmegaResult result{OMEGA_START, false, false, 0};
  double om = OMEGA_START;
  for (;;) {
    const double g = ((y - (om * om) * f2) - om * f1) - f0;
    const double g_slope = -f1 - (om * f2) * 2.0;
    const double next = om - g / g_slope;
    if (g_slope == 0.0 || !std::isfinite(next)) {
      // No step possible: keep the last finite iterate instead of a NaN or infinity.
      result.om = om;
      result.step_failed = true;
      return result;
    }
    const double change = std::fabs(next - om);
    ++result.steps;
    result.om = next;
    if (result.steps > OMEGA_MAX_COUNT) {
      result.poor_convergence = true;
      return result;
    }
    if (change < OMEGA_TOLERANCE) return result;
    om = next;
  }
}

std::optional<double> zvzl_value(double R, double om, double Tc, double T, double Hv,
                                 const VpTable& c) {
  const double tau = 1.0 - T / Tc;
  const VpPowers p = vp_powers(tau);
  const double d0 = VPTRMD(p, c[0]).d;
  const double d1 = VPTRMD(p, c[1]).d;
  const double d2 = VPTRMD(p, c[2]).d;
  const double slope = (d2 * om) * om + d1 * om + d0;
  if (slope == 0.0) return std::nullopt;
  // d ln P / dT = -(d ln Pr / d tau) / Tc.
  const double s = -(slope / Tc);
  return Hv / (((R * s) * T) * T);
}

}  // namespace zelta
