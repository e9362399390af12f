/*
 * Asks for one vapour pressure point and returns it reduced by the critical constants. VPPNT takes
 * the temperature first and then the pressure, each in its own loop that repeats until the value
 * passes the checks in api. Input is converted to K and torr before checking, while limits in the
 * messages are converted back to the user's unit.
 */
#include "screens/vp_point.hpp"

#include <string>

#include "api/estimates.hpp"
#include "screens/unit_menus.hpp"
#include "text/fields.hpp"

namespace zelta {

std::string vp_temperature_prompt(const UnitSettings& u) {
  return "  What is the V.P. temperature " + u.TLABEL() + "?   (Enter 3000 to change unit) : ";
}

std::string vp_pressure_prompt(const UnitSettings& u) {
  return "  What is the V.P. pressure " + u.PLABEL() + "?   (Enter -1 to change unit)   : ";
}

void refuse_temperature_not_above_zero(Console& con, const UnitSettings& u) {
  // The limit is shown in the user's unit, for example -273.15 in Celsius.
  con.line("   Try again!  Temperature must exceed 0 K = " + fields::general(TKTOU(u.TUNIT, 0.0)));
}

void refuse_pressure_not_above_zero(Console& con) {
  con.line("   Try again!  Pressure must exceed 0.");
}

ReducedPoint VPPNT(Console& con, UnitSettings& u, double Tc, double Pc) {
  ReducedPoint point{};
  con.line();
  con.line("Enter a V.P. pt. for estimating acentric factor :");
  for (;;) {
    const double t = con.ask_real(vp_temperature_prompt(u));
    // Tested before conversion, so the code works in every unit; the prompt then returns with the
    // new label.
    if (t == 3000) {
      TUMENU(con, u);
      continue;
    }
    const double T = TUTOK(u.TUNIT, t);
    const api::OmegaPointFault fault = api::omega_temperature_fault(T, Tc);
    if (fault == api::OmegaPointFault::not_above_zero) {
      refuse_temperature_not_above_zero(con, u);
      continue;
    }
    // Zero and below were handled above, so a fault other than above_critical is reported as a
    // temperature equal to Tc.
    if (fault != api::OmegaPointFault::none) {
      con.line(std::string("   Try again!  Temperature ") +
               (fault == api::OmegaPointFault::above_critical ? "exceeds" : "equals") +
               " Tc = " + fields::general(TKTOU(u.TUNIT, Tc)));
      continue;
    }
    // Both are in K, so Tr is free of units and a later change of unit cannot disturb it: 300 K
    // with Tc = 500 K gives 0.6.
    point.Tr = T / Tc;
    break;
  }
  for (;;) {
    const double p = con.ask_real(vp_pressure_prompt(u));
    // -1 can serve as a code because no valid pressure is negative.
    if (p == -1) {
      PUMENU(con, u);
      continue;
    }
    const double P = PUTOTR(u.PUNIT, p);
    const api::OmegaPointFault fault = api::omega_pressure_fault(P, Pc);
    if (fault == api::OmegaPointFault::not_above_zero) {
      refuse_pressure_not_above_zero(con);
      continue;
    }
    if (fault == api::OmegaPointFault::above_critical) {
      con.line("   Try again!  Pressure exceeds Pc = " + fields::general(PTRTOU(u.PUNIT, Pc)));
      continue;
    }
    point.Pr = P / Pc;
    return point;
  }
}

}  // namespace zelta
