/*
 * Turns a vapour-pressure point into the reduced pair that the acentric factor is solved from.
 * VPPNT settles the temperature first and then the pressure, each in its own loop, so a refused
 * pressure does not cost the accepted temperature. Input is converted to K and torr before it is
 * checked against Tc and Pc, and the limits shown in refusals are converted back to the user's
 * units.
 */
#include "screens/vp_point.hpp"

#include <string>

#include "text/fields.hpp"
#include "core/boiling.hpp"
#include "screens/unit_menus.hpp"

namespace zelta {

std::string vp_temperature_prompt(const UnitSettings& u) {
  return "  What is the V.P. temperature " + u.TLABEL() + "?   (Enter 3000 to change unit) : ";
}

std::string vp_pressure_prompt(const UnitSettings& u) {
  return "  What is the V.P. pressure " + u.PLABEL() + "?   (Enter -1 to change unit)   : ";
}

void refuse_temperature_not_above_zero(Console& con, const UnitSettings& u) {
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
    if (t == 3000) {
      TUMENU(con, u);
      continue;
    }
    const double T = TUTOK(u.TUNIT, t);
    // OMEGA needs 0 < Tr < 1: at 0 K there is no logarithm, at Tc nothing to solve.
    if (T <= 0) {
      refuse_temperature_not_above_zero(con, u);
      continue;
    }
    if (T > Tc) {
      con.line("   Try again!  Temperature exceeds Tc = " + fields::general(TKTOU(u.TUNIT, Tc)));
      continue;
    }
    if (T == Tc) {
      con.line("   Try again!  Temperature equals Tc = " + fields::general(TKTOU(u.TUNIT, Tc)));
      continue;
    }
    point.Tr = T / Tc;
    break;
  }
  for (;;) {
    const double p = con.ask_real(vp_pressure_prompt(u));
    // Compared as typed, before conversion; -1 is no valid pressure, so it is free to serve as the
    // menu request.
    if (p == -1) {
      PUMENU(con, u);
      continue;
    }
    const double P = PUTOTR(u.PUNIT, p);
    if (P <= 0) {
      refuse_pressure_not_above_zero(con);
      continue;
    }
    // Unlike the temperature, a pressure equal to the critical value passes and gives Pr = 1.
    if (P > Pc) {
      con.line("   Try again!  Pressure exceeds Pc = " + fields::general(PTRTOU(u.PUNIT, Pc)));
      continue;
    }
    point.Pr = P / Pc;
    return point;
  }
}

ReducedPoint TBPNT(Console& con, double Tb, double Tc, double Pc) {
  con.line();
  // Nothing is converted here, so both temperatures must be in K and Pc in torr: 350 K against 500
  // K gives Tr = 0.7.
  return {Tb / Tc, ONE_ATM_TORR / Pc};
}

}  // namespace zelta
