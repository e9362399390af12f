/*
 * Turns temperatures, pressures, om and molecular weights as typed into checked values in K, torr
 * and g/mol, or throws Error{bad_value} quoting the value as typed. Most readers convert first,
 * then classify the given and the converted number together, and pass the outcome to one switch
 * that returns the value or refuses it. The classifiers themselves do not throw, so a caller with
 * its own wording can use them alone. A Fluid is then built either from typed values through these
 * readers or by copying a component without checks.
 */
#include "api/fluid.hpp"

#include <cmath>

#include "api/error.hpp"
#include "text/fields.hpp"

namespace zelta::api {
namespace {

// Throws for a fault of temperature_fault or pressure_fault; `not_positive` says why for a
// value at or below 0 (also one that underflows to 0).
double checked(const Given& g, ValueFault fault, double converted, std::string_view core_unit,
               std::string_view not_positive) {
  switch (fault) {
    case ValueFault::none: return converted;
    case ValueFault::not_finite: refuse(g, "not a finite number");
    case ValueFault::too_large: refuse(g, "too large in " + std::string(core_unit));
    case ValueFault::not_above_zero:
    case ValueFault::underflows: refuse(g, not_positive);
  }
  // A ValueFault added without a case above would arrive here and be returned as accepted, so the
  // switch has to grow with the enum.
  return converted;
}

}  // namespace

// The sign is judged on T_K alone, since a negative Celsius value can be a good temperature: -300
// C is finite but comes to about -27 K, hence not_above_zero. Testing `given` first keeps a typed
// infinity apart from an overflow in conversion.
ValueFault temperature_fault(double given, double T_K) {
  if (!std::isfinite(given)) return ValueFault::not_finite;
  if (!std::isfinite(T_K)) return ValueFault::too_large;
  return T_K > 0 ? ValueFault::none : ValueFault::not_above_zero;
}

ValueFault pressure_fault(double given, double P_torr, PressureRule rule) {
  if (!std::isfinite(given)) return ValueFault::not_finite;
  // Ruling out zero and negative values as given means that a converted pressure of 0 further down
  // can only be an underflow.
  if (!(given > 0)) return ValueFault::not_above_zero;
  // A value finite as given may not be once converted (1e308 psia in torr).
  if (!std::isfinite(P_torr)) return rule.take_overflow ? ValueFault::none : ValueFault::too_large;
  if (!(P_torr > 0)) return rule.take_underflow ? ValueFault::none : ValueFault::underflows;
  return ValueFault::none;
}

std::string given_text(const Given& g) {
  std::string text = g.format ? g.format(g.value) : fields::general(g.value);
  if (!g.unit.empty()) text.append(" ").append(g.unit);
  return text;
}

void refuse(const Given& g, std::string_view why) {
  throw Error(ErrorKind::bad_value, argument_message(g.name, given_text(g), why));
}

// Nothing is converted, so the same number is passed twice; too_large and underflows therefore
// cannot come out of this call.
ValueFault molecular_weight_fault(double Mw) { return pressure_fault(Mw, Mw); }

double critical_temperature_K(const Given& tc, TemperatureUnit unit) {
  const double T = TUTOK(unit, tc.value);
  return checked(tc, temperature_fault(tc.value, T), T, "K", "Tc must be above 0 K");
}

double critical_pressure_torr(const Given& pc, PressureUnit unit) {
  const double P = PUTOTR(unit, pc.value);
  return checked(pc, pressure_fault(pc.value, P), P, "torr", "Pc must be above 0");
}

double acentric_factor(const Given& om) {
  // Zero and negative om are accepted, so this value does not go through checked(), which would
  // need a fault for its sign.
  if (!std::isfinite(om.value)) refuse(om, "not a finite number");
  return om.value;
}

double molecular_weight(const Given& mw) {
  return checked(mw, molecular_weight_fault(mw.value), mw.value, "g/mol",
                 "a molecular weight must be above 0");
}

double temperature_K(const Given& t, TemperatureUnit unit) {
  const double T = TUTOK(unit, t.value);
  return checked(t, temperature_fault(t.value, T), T, "K", "at or below 0 K");
}

double pressure_torr(const Given& p, PressureUnit unit) {
  // A pressure above 0 that underflows to 0 torr is refused as well.
  const double P = PUTOTR(unit, p.value);
  return checked(p, pressure_fault(p.value, P), P, "torr", "a pressure must be above 0");
}

double melting_point_K(const Given& tm, TemperatureUnit unit) {
  const double T = TUTOK(unit, tm.value);
  return checked(tm, temperature_fault(tm.value, T), T, "K", "at or below 0 K");
}

std::string om_note(double om) {
  return "om = " + fields::general(om) + " is outside the plausible range " +
         fields::general(kLowestPlausibleOm) + " to " + fields::general(kHighestPlausibleOm) +
         " of the correlation's fluids; computed all the same";
}

bool pc_is_plausible(double Pc_torr) {
  // One atmosphere typed in another unit comes a few parts in 1e8 either side of 760 torr
  // (14.696 psia is 759.999995 torr through the unit table's single-precision factor).
  return Pc_torr >= kLowestPlausiblePcTorr * (1 - 1e-6);
}

std::string pc_note(const Given& pc) {
  return std::string(pc.name) + " = " + given_text(pc) +
         " is below any fluid's critical pressure (1 atm); computed all the same";
}

Fluid fluid_of(const Component& c) {
  Fluid f;
  f.critical = c;
  if (c.TMFLAG) f.Tm = c.TM;
  f.Mw = c.MW;
  return f;
}

Fluid typed_fluid(const Given& tc, TemperatureUnit tc_unit, const Given& pc, PressureUnit pc_unit,
                  const Given& om, const std::optional<Given>& mw) {
  Fluid f;
  // The values are read in the order Tc, Pc, om, Mw and the first fault throws, so with several
  // bad values the message names the earliest. Tm stays empty for a typed fluid.
  f.critical.TC = critical_temperature_K(tc, tc_unit);
  f.critical.PC = critical_pressure_torr(pc, pc_unit);
  f.critical.OM = acentric_factor(om);
  if (mw) f.Mw = molecular_weight(*mw);
  return f;
}

}  // namespace zelta::api
