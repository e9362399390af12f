#include "api/fluid.hpp"

#include <cmath>

#include "api/error.hpp"
#include "text/fields.hpp"

namespace zelta::api {
namespace {

double finite_and_positive(const Given& g, double converted, std::string_view core_unit,
                           std::string_view not_positive) {
  if (!std::isfinite(g.value)) refuse(g, "not a finite number");
  // A value finite as given may not be once converted (1e308 psia in torr).
  if (!std::isfinite(converted)) refuse(g, "too large in " + std::string(core_unit));
  if (!(converted > 0)) refuse(g, not_positive);
  return converted;
}

}  // namespace

std::string given_text(const Given& g) {
  std::string text = g.format ? g.format(g.value) : fields::general(g.value);
  if (!g.unit.empty()) text.append(" ").append(g.unit);
  return text;
}

void refuse(const Given& g, std::string_view why) {
  throw Error(ErrorKind::bad_value, argument_message(g.name, given_text(g), why));
}

double critical_temperature_K(const Given& tc, TemperatureUnit unit) {
  return finite_and_positive(tc, TUTOK(unit, tc.value), "K", "Tc must be above 0 K");
}

double critical_pressure_torr(const Given& pc, PressureUnit unit) {
  return finite_and_positive(pc, PUTOTR(unit, pc.value), "torr", "Pc must be above 0");
}

double acentric_factor(const Given& om) {
  if (!std::isfinite(om.value)) refuse(om, "not a finite number");
  return om.value;
}

double molecular_weight(const Given& mw) {
  return finite_and_positive(mw, mw.value, "g/mol", "a molecular weight must be above 0");
}

double temperature_K(const Given& t, TemperatureUnit unit) {
  return finite_and_positive(t, TUTOK(unit, t.value), "K", "at or below 0 K");
}

double pressure_torr(const Given& p, PressureUnit unit) {
  // A pressure above 0 that underflows to 0 torr is refused as well.
  if (std::isfinite(p.value) && !(p.value > 0)) refuse(p, "a pressure must be above 0");
  return finite_and_positive(p, PUTOTR(unit, p.value), "torr", "a pressure must be above 0");
}

double melting_point_K(const Given& tm, TemperatureUnit unit) {
  return finite_and_positive(tm, TUTOK(unit, tm.value), "K", "at or below 0 K");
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
  f.critical.TC = critical_temperature_K(tc, tc_unit);
  f.critical.PC = critical_pressure_torr(pc, pc_unit);
  f.critical.OM = acentric_factor(om);
  if (mw) f.Mw = molecular_weight(*mw);
  return f;
}

}  // namespace zelta::api
