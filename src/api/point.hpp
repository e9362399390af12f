// Points at T or at P, as the point screens and zelta point compute them, with every
// rule of their domain decided here: which temperatures and pressures the correlation
// takes, where a point is taken at the critical point, and the notes (above Tc, above
// 0.999 Pc, below the melting point). The screens print their own texts for these
// decisions; the commands and Python print the api's messages.
//
// For the Python module: the four properties at one temperature and the saturation
// temperature at one pressure, each refusing what it cannot take with Error{bad_value}
// ("T = 600 K: at or above Tc, where the correlation ends"), so that a loop over the
// elements of an array calls one of these per element, or asks property_fault first
// where a refusal is to be a NaN instead.
#pragma once

#include <cmath>
#include <optional>

#include "api/fluid.hpp"
#include "core/point.hpp"
#include "core/saturation.hpp"

namespace zelta::api {

// Above this fraction of Pc a pressure is taken at Pc: a pressure P with
// P > kCriticalPressureLimit * Pc, strictly (0.999 Pc itself is a saturation point).
inline constexpr double kCriticalPressureLimit = TSAT_PC_LIMIT;

// What keeps a temperature [K] out of the correlation at Tc.
enum class TemperatureFault {
  none,
  not_finite,      // NaN (an infinite T is above Tc)
  not_above_zero,  // at or below 0 K
  tau_is_one,      // so small beside Tc that tau = 1 - T/Tc rounds to 1 (a division by zero)
  at_or_above_tc,  // only for the properties: a point is taken at Tc instead
};

// The fault of T_K for a point (0 < T, 1 - T/Tc not 1; above Tc is no fault, the point
// is taken at Tc): never at_or_above_tc. Inline, as array loops ask it of every element.
inline TemperatureFault point_temperature_fault(const CriticalParameters& p, double T_K) {
  if (std::isnan(T_K)) return TemperatureFault::not_finite;
  if (!(T_K > 0)) return TemperatureFault::not_above_zero;
  // >= rather than ==: a Tc at or below 0, refused where it is given, stays out too.
  // An infinite T is above Tc, where a point is taken at Tc.
  if (1 - T_K / p.TC >= 1) return TemperatureFault::tau_is_one;
  return TemperatureFault::none;
}
// The fault of T_K for the four properties: 0 < T < Tc, 1 - T/Tc not 1.
inline TemperatureFault property_temperature_fault(const CriticalParameters& p, double T_K) {
  const TemperatureFault f = point_temperature_fault(p, T_K);
  if (f != TemperatureFault::none) return f;
  return T_K >= p.TC ? TemperatureFault::at_or_above_tc : TemperatureFault::none;
}

// Throws Error{bad_value} for `fault` of the temperature `t` (given as the user gave it,
// T_K in kelvin) beside the critical temperature `tc`. A tau that rounds to 1 is laid on
// Tc when T is an ordinary temperature (1 K or more) and Tc was given by the user (`tc`):
// such a Tc is absurdly large ("--tc = 1e+20 K: so large that 1 - T/Tc rounds to 1 at
// -t = 25 C"); otherwise on T. Nothing for TemperatureFault::none.
void refuse_temperature(TemperatureFault fault, double T_K, const Given& t,
                        const std::optional<Given>& tc);

// An element of a call over many temperatures is NaN, not a refusal, where its T is not
// a number or lies at or above Tc: outside the correlation, yet no slip of the user's.
bool yields_nan(TemperatureFault fault);

// P_torr is above 0.999 Pc, where the point is the critical point.
bool above_critical_pressure_limit(const CriticalParameters& p, double P_torr);
// What the saturation temperature at a pressure came to.
enum class SaturationFault {
  none,
  above_critical_pressure_limit,  // above 0.999 Pc: not sought
  no_convergence,                 // 1001 steps, or an iterate outside 0 < tau < 1
};
struct Saturation {
  SaturationFault fault = SaturationFault::none;
  double T_K = 0;  // when fault is none
};
// The saturation temperature of p at P_torr, the 0.999 Pc rule decided here.
Saturation saturation_at(const CriticalParameters& p, double P_torr);
// The classification of a saturation temperature the core has sought.
SaturationFault saturation_fault(const TsatResult& r);

// What keeps a pressure [torr] from a saturation temperature.
enum class PressureFault {
  none,
  not_finite,      // NaN (an infinite P is above 0.999 Pc)
  not_above_zero,  // at or below 0
  above_limit,     // above 0.999 Pc, where no saturation temperature is sought
};
PressureFault saturation_pressure_fault(const CriticalParameters& p, double P_torr);
// NaN in an array for a P that is not a number or above 0.999 Pc, as yields_nan above.
bool yields_nan(PressureFault fault);
// Throws Error{bad_value} naming `pressure` for `fault`; nothing for PressureFault::none.
void refuse_pressure(PressureFault fault, const Given& pressure);

// T_K is below the melting point of the fluid (one from ZELTA.DAT); the screens say
// "below or equal", and compare as the screens always have: Tm > T. Inline: array loops
// ask it of every element.
inline bool below_melting_point(const Fluid& f, double T_K) { return f.Tm && *f.Tm > T_K; }

// A point and its notes.
struct Point {
  std::optional<SaturationPoint> at;  // none where the saturation temperature failed
  TsatResult tsat{TsatResult::Status::ok, 0.0, 0};
  bool taken_at_critical = false;  // above Tc, or above 0.999 Pc
  bool below_melting_point = false;
  bool om_implausible = false;  // om outside kLowestPlausibleOm..kHighestPlausibleOm
};

// The point at T_K. Throws Error{bad_value} naming "T" for a point_temperature_fault;
// callers with the user's words check with refuse_temperature first.
Point point_at_temperature(const Fluid& f, double T_K);
// The point at P_torr (above 0, as api::pressure_torr checks it): above 0.999 Pc the
// critical point, else the saturation temperature, which may fail to converge (`at`
// none, `tsat` says why).
Point point_at_pressure(const Fluid& f, double P_torr);

// The properties at one temperature 0 < T_K < Tc, refusing any other with
// Error{bad_value} naming `t` (and `tc`, as refuse_temperature does).
double vapour_pressure_at(const CriticalParameters& p, double T_K, const Given& t,
                          const std::optional<Given>& tc = std::nullopt);
double reduced_vapour_pressure_at(const CriticalParameters& p, double T_K, const Given& t,
                                  const std::optional<Given>& tc = std::nullopt);
double heat_of_vaporisation_at(const CriticalParameters& p, double T_K, const Given& t,
                               const std::optional<Given>& tc = std::nullopt);
// Zv - Zl; none where the slope of ln P is zero.
std::optional<double> zv_minus_zl_at(const CriticalParameters& p, double T_K, const Given& t,
                                     const std::optional<Given>& tc = std::nullopt);
// The saturation temperature [K] at 0 < P_torr <= 0.999 Pc. Error{bad_value} naming
// `pressure` for a saturation_pressure_fault or where the iteration does not converge.
double saturation_temperature_at(const CriticalParameters& p, double P_torr, const Given& pressure);

}  // namespace zelta::api
