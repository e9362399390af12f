// The properties of one parameter set, in kelvin, torr and kJ/mol: what every screen,
// table and deviation file evaluates, formed in one place so they all agree to the bit.
#pragma once

#include <cstddef>
#include <optional>

#include "core/saturation.hpp"
#include "core/units.hpp"

namespace zelta {

// Tc [K], Pc [torr], om [-]: the three parameters of the correlation.
struct CriticalParameters {
  double TC = 0;
  double PC = 0;
  double OM = 0;
};

// The vapour pressure [torr] at T_K: Pc times the reduced pressure.
double vapour_pressure(const CriticalParameters& p, double T_K);

// vapour_pressure at each of m temperatures T_K[i] [K] into P_torr[i] [torr], bit for
// bit, a block at a time through the vectorised powers. Every T_K[i] must lie inside
// 0 < T <= Tc.
void vapour_pressures(const CriticalParameters& p, std::size_t m, const double* T_K,
                      double* P_torr);

// The same over m temperatures t[i] in the unit `tu`, the pressures in `pu`: P[i] has
// the bits of PTRTOU(pu, vapour_pressure(p, TUTOK(tu, t[i]))) where 0 < T < Tc in
// kelvin, NaN where T is NaN or at or above Tc (outside the correlation), the unit rows
// read once. Stops at the first T at or below 0 K (a refusal, not a value) and returns
// its index, P written before it only; m when there is none.
std::size_t vapour_pressures_in_units(const CriticalParameters& p, TemperatureUnit tu,
                                      PressureUnit pu, std::size_t m, const double* t, double* P);

// The reduced vapour pressure P/Pc at T_K, as the point screen shows it.
double reduced_vapour_pressure(const CriticalParameters& p, double T_K);

// The heat of vaporisation [kJ/mol] at T_K, multiplied as RGAS x Tc x Hv/(R Tc).
double heat_of_vaporisation(const CriticalParameters& p, double T_K);

// The same Hv [kJ/mol] multiplied as (RGAS x Hv/(R Tc)) x Tc, the order the deviation
// files have always used; it can differ from heat_of_vaporisation in the last bit.
double heat_of_vaporisation_reduced_first(const CriticalParameters& p, double T_K);

// Zv-Zl at T_K from the Clapeyron equation with the Hv there; nullopt when the slope of
// ln P is exactly zero.
std::optional<double> zv_minus_zl(const CriticalParameters& p, double T_K);

// The temperature [K] at which the vapour pressure is P_torr.
TsatResult saturation_temperature(const CriticalParameters& p, double P_torr);

}  // namespace zelta
