#include "core/properties.hpp"

#include "core/correlation.hpp"

namespace zelta {
namespace {

double tau_of(const CriticalParameters& p, double T_K) { return 1 - T_K / p.TC; }

}  // namespace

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

TsatResult saturation_temperature(const CriticalParameters& p, double P_torr) {
  return tsat_solve(p.TC, p.PC, p.OM, P_torr);
}

}  // namespace zelta
