#include "core/properties.hpp"

#include <cmath>
#include <cstdint>

#include "core/correlation.hpp"
#include "core/vp_series.hpp"

namespace zelta {
namespace {

// Falls from 1 at 0 K to 0 at Tc, so 0.3 at 0.7 Tc, and is negative above Tc; the range is not
// checked here.
double tau_of(const CriticalParameters& p, double T_K) { return 1 - T_K / p.TC; }

// ln Pr at each tau from its powers, each term summed and divided as VPTERM does it and
// the orders combined as VPRED combines them.
__attribute__((target_clones("arch=x86-64-v4", "avx2", "default"))) void ln_reduced_pressures(
    std::size_t m, double om, const double* __restrict tau, const double* __restrict t15,
    const double* __restrict t25, const double* __restrict t5, double* __restrict ln_pr) {
  const VpRow& c0 = VPCOEF[0];
  const VpRow& c1 = VPCOEF[1];
  const VpRow& c2 = VPCOEF[2];
  for (std::size_t i = 0; i < m; ++i) {
    auto term = [&](const VpRow& c) {
      double sum = 0.0;
      sum += c[0] * tau[i];
      sum += c[1] * t15[i];
      sum += c[2] * t25[i];
      sum += c[3] * t5[i];
      return sum / (1.0 - tau[i]);
    };
    const double f0 = term(c0);
    const double f1 = term(c1);
    const double f2 = term(c2);
    ln_pr[i] = (f2 * om) * om + f1 * om + f0;
  }
}

// tau = 1 - T/Tc, as tau_of forms it, at each of m temperatures.
__attribute__((target_clones("arch=x86-64-v4", "avx2", "default"))) void taus(
    std::size_t m, double Tc, const double* __restrict T_K, double* __restrict tau) {
  for (std::size_t i = 0; i < m; ++i) tau[i] = 1 - T_K[i] / Tc;
}

// PTRTOU's product where the temperature was inside the range, NaN elsewhere.
__attribute__((target_clones("arch=x86-64-v4", "avx2", "default"))) void in_unit(
    std::size_t m, double per_torr, const double* __restrict P_torr, const bool* __restrict inside,
    double* __restrict P) {
  for (std::size_t i = 0; i < m; ++i) P[i] = inside[i] ? P_torr[i] * per_torr : NAN;
}

// T [K] = TUTOK's operations on t for each of m temperatures, those outside 0 < T < Tc
// replaced by one inside (their values are not used); whether one is at or below 0 K.
// Without a branch, so that the loop vectorises.
__attribute__((target_clones("arch=x86-64-v4", "avx2", "default"))) bool kelvin_in_range(
    std::size_t m, const TemperatureUnitRow& in, double Tc, const double* __restrict t,
    double* __restrict T_K, bool* __restrict inside) {
  const double offset = in.unit_offset, per_kelvin = in.per_kelvin, kelvin = in.kelvin_offset;
  const double stand_in = 0.5 * Tc;
  // Bitwise, not short-circuit, tests: a branch per point would keep the loop scalar.
  std::uint64_t refused = 0;
  for (std::size_t i = 0; i < m; ++i) {
    const double T = (t[i] - offset) / per_kelvin + kelvin;
    const bool ok = static_cast<int>(T > 0) & static_cast<int>(T < Tc);
    inside[i] = ok;
    // Any temperature inside the range stands in for one outside it.
    T_K[i] = ok ? T : stand_in;
    refused |= static_cast<std::uint64_t>(!(T > 0)) & static_cast<std::uint64_t>(T == T);
  }
  const bool any_refused = refused != 0;
  return any_refused;
}

}  // namespace

void vapour_pressures(const CriticalParameters& p, std::size_t m, const double* T_K,
                      double* P_torr) {
  constexpr std::size_t kBlock = 256;
  double tau[kBlock], t15[kBlock], t25[kBlock], t5[kBlock], ln_pr[kBlock];
  for (std::size_t start = 0; start < m; start += kBlock) {
    const std::size_t n = m - start < kBlock ? m - start : kBlock;
    taus(n, p.TC, T_K + start, tau);
    vp_series_powers(n, tau, t15, t25, t5);
    ln_reduced_pressures(n, p.OM, tau, t15, t25, t5, ln_pr);
    for (std::size_t i = 0; i < n; ++i) P_torr[start + i] = p.PC * std::exp(ln_pr[i]);
  }
}

std::size_t vapour_pressures_in_units(const CriticalParameters& p, TemperatureUnit tu,
                                      PressureUnit pu, std::size_t m, const double* t, double* P) {
  // TUTOK's and PTRTOU's operations, their rows read once.
  const TemperatureUnitRow& in = unit_row(tu);
  const double per_torr = unit_row(pu).per_torr;
  constexpr std::size_t kBlock = 256;
  double T_K[kBlock], P_torr[kBlock];
  bool inside[kBlock];
  for (std::size_t start = 0; start < m; start += kBlock) {
    const std::size_t count = m - start < kBlock ? m - start : kBlock;
    const bool any_refused = kelvin_in_range(count, in, p.TC, t + start, T_K, inside);
    std::size_t refused = count;
    if (any_refused)
      for (std::size_t i = 0; i < count && refused == count; ++i) {
        const double T = (t[start + i] - in.unit_offset) / in.per_kelvin + in.kelvin_offset;
        if (!(T > 0) && !std::isnan(T)) refused = i;
      }
    vapour_pressures(p, refused, T_K, P_torr);
    in_unit(refused, per_torr, P_torr, inside, P + start);
    if (refused < count) return start + refused;
  }
  return m;
}

double reduced_vapour_pressure(const CriticalParameters& p, double T_K) {
  return VPRED(VPCOEF, tau_of(p, T_K), p.OM);
}

double vapour_pressure(const CriticalParameters& p, double T_K) {
  return p.PC * reduced_vapour_pressure(p, T_K);
}

double heat_of_vaporisation(const CriticalParameters& p, double T_K) {
  return RGAS * p.TC * HVRED(HVCOEF, tau_of(p, T_K), p.OM);
}

double heat_of_vaporisation_reduced_first(const CriticalParameters& p, double T_K) {
  return (RGAS * HVRED(HVCOEF, tau_of(p, T_K), p.OM)) * p.TC;
}

std::optional<double> zv_minus_zl(const CriticalParameters& p, double T_K) {
  return zvzl_value(RGAS, p.OM, p.TC, T_K, heat_of_vaporisation(p, T_K));
}

// A failed solve shows in the result's status, which point_at_pressure tests before it uses T.
TsatResult saturation_temperature(const CriticalParameters& p, double P_torr) {
  return tsat_solve(p.TC, p.PC, p.OM, P_torr);
}

}  // namespace zelta
