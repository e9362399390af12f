// The domain checks of the module's arguments, in one place until the api decides them:
// a critical temperature and pressure finite and above 0 in the core's units, om finite
// (and noted outside its plausible range), a temperature inside 0 < T < Tc, a melting
// point noted. Each sets the outcome of a refusal and returns false.
#pragma once

#include <cmath>

#include "core/units.hpp"
#include "python/broadcast.hpp"

namespace zelta::python::checks {

inline constexpr const char* kNotFinite = "not a finite number";
inline constexpr const char* kNotAbove0K = "at or below 0 K";
inline constexpr const char* kNotAbove0 = "a pressure must be above 0";

// The acentric factors of real fluids lie well inside this; outside it the correlation
// gives numbers for no fluid.
inline constexpr double kOmLowest = -0.5;
inline constexpr double kOmHighest = 2.5;

inline bool critical_temperature(TemperatureUnit u, double tc, int arg, double& Tc_K,
                                 Outcome& why) {
  if (!std::isfinite(tc)) return why = fault(Verdict::invalid, arg, kNotFinite), false;
  Tc_K = TUTOK(u, tc);
  if (!(Tc_K > 0)) return why = fault(Verdict::invalid, arg, kNotAbove0K), false;
  return true;
}

inline bool critical_pressure(PressureUnit u, double pc, int arg, double& Pc_torr, Outcome& why) {
  if (!std::isfinite(pc)) return why = fault(Verdict::invalid, arg, kNotFinite), false;
  Pc_torr = PUTOTR(u, pc);
  if (!(Pc_torr > 0) || !std::isfinite(Pc_torr))
    return why = fault(Verdict::invalid, arg, "a critical pressure must be above 0"), false;
  return true;
}

// om finite; `notes` gains kOmOutside where it is implausible.
inline bool acentric_factor(double om, int arg, unsigned& notes, Outcome& why) {
  if (!std::isfinite(om)) return why = fault(Verdict::invalid, arg, kNotFinite), false;
  if (om < kOmLowest || om > kOmHighest) notes |= kOmOutside;
  return true;
}

// A value of an estimate converted to the core's unit, refused (in the caller's unit)
// unless finite and above 0; a temperature to kelvin, a pressure to torr so checked.
inline bool positive(double converted, int arg, const char* not_positive, Outcome& why) {
  if (!std::isfinite(converted)) return why = fault(Verdict::invalid, arg, kNotFinite), false;
  if (!(converted > 0)) return why = fault(Verdict::invalid, arg, not_positive), false;
  return true;
}

inline bool temperature_K(double t, TemperatureUnit u, int arg, double& K, Outcome& why) {
  K = TUTOK(u, t);
  return positive(K, arg, kNotAbove0K, why);
}

inline bool pressure_torr(double p, PressureUnit u, int arg, double& torr, Outcome& why) {
  torr = PUTOTR(u, p);
  return positive(torr, arg, kNotAbove0, why);
}

// T in kelvin, inside 0 < T < Tc: at or below 0 K is refused whatever the shape; NaN, or
// at or above Tc, is out of the correlation's range.
inline bool temperature(TemperatureUnit u, double t, int arg, double Tc_K, double& T_K,
                        Outcome& why) {
  T_K = TUTOK(u, t);
  if (std::isnan(T_K)) return why = fault(Verdict::out_of_range, arg, "not a number"), false;
  if (!(T_K > 0)) return why = fault(Verdict::invalid, arg, kNotAbove0K), false;
  if (T_K >= Tc_K)
    return why = fault(Verdict::out_of_range, arg, "at or above Tc, where the correlation ends"),
           false;
  return true;
}

// kBelowMelting where a melting point is given (NaN for none) and T [K] is below it, as
// the commands note it.
inline unsigned melting(double Tm_K, double T_K) { return Tm_K > T_K ? kBelowMelting : 0u; }

}  // namespace zelta::python::checks
