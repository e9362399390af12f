/*
 * Decides which temperatures and pressures the correlation takes, and computes points, properties
 * and saturation temperatures for those it does. A value is first classified as a fault or none,
 * then refused with an exception or passed to the core's functions, which rely on that order.
 * Beyond the critical point the two families differ: a point is taken at the critical point and
 * flagged, while a property function refuses the value. One function holds the pressure limit for
 * all the paths here.
 */
#include "api/point.hpp"

#include <cmath>

#include "api/error.hpp"

namespace zelta::api {
namespace {

// Below 1 K a temperature is the odd one out beside any Tc; above it the Tc is.
constexpr double kOrdinaryTemperature = 1.0;  // [K]

}  // namespace

void refuse_temperature(TemperatureFault fault, double T_K, const Given& t,
                        const std::optional<Given>& tc) {
  switch (fault) {
    case TemperatureFault::none: return;
    case TemperatureFault::not_finite: refuse(t, "not a finite number");
    case TemperatureFault::not_above_zero: refuse(t, "at or below 0 K");
    case TemperatureFault::at_or_above_tc: refuse(t, "at or above Tc, where the correlation ends");
    case TemperatureFault::tau_is_one:
      // Tc is blamed only when the caller passed it and T is at least 1 K. For T = 298.15 K and Tc
      // = 1e20 K the ratio is about 3e-18, too small to change 1 in double precision, so tau is
      // exactly 1. In the other cases control goes on to the refusal of T below.
      if (tc && T_K >= kOrdinaryTemperature)
        refuse(*tc, "so large that 1 - T/Tc rounds to 1 at " + std::string(t.name) + " = " +
                        given_text(t) + ", where the correlation divides by zero");
      refuse(t, "outside the correlation: T/Tc rounds to 0, and 1 - T/Tc to 1");
  }
}

// The faults left out, not_above_zero and tau_is_one, stay refusals even in a call over an array.
bool yields_nan(TemperatureFault fault) {
  return fault == TemperatureFault::not_finite || fault == TemperatureFault::at_or_above_tc;
}

bool above_critical_pressure_limit(const CriticalParameters& p, double P_torr) {
  // With Pc = 1000 torr, 999.5 is above the limit and 998 is not. A NaN compares false here, so
  // callers must deal with it separately.
  return P_torr > kCriticalPressureLimit * p.PC;
}

SaturationFault saturation_fault(const TsatResult& r) {
  switch (r.status) {
    case TsatResult::Status::ok: return SaturationFault::none;
    case TsatResult::Status::above_999_pc: return SaturationFault::above_critical_pressure_limit;
    // Leaves the switch for the return below it, so that a status without a case of its own is
    // also reported as a failure and not as a temperature.
    case TsatResult::Status::no_convergence: break;
  }
  return SaturationFault::no_convergence;
}

Saturation saturation_at(const CriticalParameters& p, double P_torr) {
  // Testing the limit before the core is called spares the iteration for a pressure that has no
  // answer; T_K is then 0.
  if (above_critical_pressure_limit(p, P_torr))
    return {SaturationFault::above_critical_pressure_limit, 0};
  const TsatResult r = saturation_temperature(p, P_torr);
  // The core's T is handed on even when the status is a failure, so a caller must look at the
  // fault before using T_K.
  return {saturation_fault(r), r.T};
}

PressureFault saturation_pressure_fault(const CriticalParameters& p, double P_torr) {
  // NaN has to be tested first: it also fails P_torr > 0 and would otherwise be reported as
  // not_above_zero.
  if (std::isnan(P_torr)) return PressureFault::not_finite;
  if (!(P_torr > 0)) return PressureFault::not_above_zero;
  if (above_critical_pressure_limit(p, P_torr)) return PressureFault::above_limit;
  return PressureFault::none;
}

bool yields_nan(PressureFault fault) {
  return fault == PressureFault::not_finite || fault == PressureFault::above_limit;
}

void refuse_pressure(PressureFault fault, const Given& pressure) {
  switch (fault) {
    case PressureFault::none: return;
    case PressureFault::not_finite: refuse(pressure, "not a finite number");
    case PressureFault::not_above_zero: refuse(pressure, "a pressure must be above 0");
    case PressureFault::above_limit:
      refuse(pressure, "above 0.999 Pc, where the saturation temperature is not sought");
  }
}

Point point_at_temperature(const Fluid& f, double T_K) {
  const CriticalParameters& c = f.critical;
  refuse_temperature(point_temperature_fault(c, T_K), T_K, Given{"T", T_K, "K"}, std::nullopt);
  Point r;
  // The comparison is strict: T equal to Tc is still computed by temperature_point and is not
  // flagged.
  r.taken_at_critical = T_K > c.TC;
  r.at = r.taken_at_critical ? temperature_point_at_critical(c) : temperature_point(c, T_K);
  r.below_melting_point = below_melting_point(f, r.at->T);
  r.om_implausible = !om_is_plausible(c.OM);
  return r;
}

Point point_at_pressure(const Fluid& f, double P_torr) {
  const CriticalParameters& c = f.critical;
  Point r;
  r.om_implausible = !om_is_plausible(c.OM);
  r.taken_at_critical = above_critical_pressure_limit(c, P_torr);
  // On this branch no iteration runs and tsat keeps its default status ok, so ok alone does not
  // tell that a saturation temperature was sought; taken_at_critical does.
  if (r.taken_at_critical) {
    r.at = pressure_point_at_critical(c);
  } else {
    const PressurePointResult s = pressure_point(c, P_torr);
    r.at = s.point;
    r.tsat = s.tsat;
  }
  // After a failed iteration there is no point to compare, and below_melting_point stays false.
  if (r.at) r.below_melting_point = below_melting_point(f, r.at->T);
  return r;
}

namespace {

// The common guard of the four property functions. It returns only for 0 < T < Tc with 1 - T/Tc
// not 1, and must run before the core's formula is evaluated.
void check_property_temperature(const CriticalParameters& p, double T_K, const Given& t,
                                const std::optional<Given>& tc) {
  refuse_temperature(property_temperature_fault(p, T_K), T_K, t, tc);
}

}  // namespace

double vapour_pressure_at(const CriticalParameters& p, double T_K, const Given& t,
                          const std::optional<Given>& tc) {
  check_property_temperature(p, T_K, t, tc);
  return vapour_pressure(p, T_K);
}

double reduced_vapour_pressure_at(const CriticalParameters& p, double T_K, const Given& t,
                                  const std::optional<Given>& tc) {
  check_property_temperature(p, T_K, t, tc);
  return reduced_vapour_pressure(p, T_K);
}

double heat_of_vaporisation_at(const CriticalParameters& p, double T_K, const Given& t,
                               const std::optional<Given>& tc) {
  check_property_temperature(p, T_K, t, tc);
  return heat_of_vaporisation(p, T_K);
}

std::optional<double> zv_minus_zl_at(const CriticalParameters& p, double T_K, const Given& t,
                                     const std::optional<Given>& tc) {
  check_property_temperature(p, T_K, t, tc);
  return zv_minus_zl(p, T_K);
}

double saturation_temperature_at(const CriticalParameters& p, double P_torr,
                                 const Given& pressure) {
  refuse_pressure(saturation_pressure_fault(p, P_torr), pressure);
  const Saturation s = saturation_at(p, P_torr);
  // Pressures above the limit were already refused two lines up, so a fault that is left here is
  // told as a failed convergence.
  if (s.fault != SaturationFault::none)
    refuse(pressure, "the saturation temperature did not converge in 1001 steps");
  return s.T_K;
}

}  // namespace zelta::api
