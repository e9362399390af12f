/*
 * Runs the interactive point calculations for the session's current component: a temperature gives
 * a vapor pressure, or a pressure gives a boiling temperature. The mode menu starts one of two
 * screens, and each repeats its prompt until an exit number is typed, then falls back to the menu.
 * A screen converts the input to kelvin or torr, asks the api for the saturation point, writes any
 * notes, and converts the results to the user's units for display. Units are shared through the
 * session, so a change made in one screen also holds in the other.
 */
#include "screens/point_calc.hpp"

#include <string>

#include "api/point.hpp"
#include "core/fp.hpp"
#include "screens/saturation_screen.hpp"
#include "screens/unit_menus.hpp"
#include "text/fields.hpp"

namespace zelta {
namespace {

using fields::expo;
using fields::fixed;

// The comparison has been made by the api and arrives as a flag. This function only converts TM
// from kelvin to the user's unit for the text.
void melting_point_note(Session& s, const api::Point& point) {
  const Component& c = s.state.comp;
  if (point.below_melting_point) {
    s.con.line();
    s.con.line("    Note: Temp is below or equal to melting pt " +
               fixed(TKTOU(s.state.units.TUNIT, c.TM), 7, 2) + " " + s.state.units.TLABEL());
  }
}

const std::string kAbsK = "       T     =   Absolute Temp.    [K]      =  ";
const std::string kCelsius = "       t     =   Celsius  Temp.    [C]      =  ";
const std::string kReducedT = "       Tr    =   Reduced Temp.  =  T/Tc     =     ";
const std::string kReducedP = "       Pr    =   Reduced Pres.  =  P/Pc     =     ";
const std::string kZvZl = "    Zv - Zl  =   Compress. Factor Diff.     = ";

// Expects hv already converted by HVTOU: the label follows the unit settings, but the number is
// printed as given.
std::string hv_line(const UnitSettings& u, double hv) {
  return "       Hv    =   Heat of Vapor. " + u.HLABEL() + "  =     " + expo(hv, 12, 6);
}

void temperature_screen(Session& s) {
  Component& c = s.state.comp;
  UnitSettings& u = s.state.units;
  for (;;) {
    const double typed = s.con.ask_real("Input a Temperature " + u.TLABEL() +
                                        "  (Enter 2000 to exit, " + "3000 for units) : ");
    // The control numbers are compared before any conversion, so 2000 and 3000 cannot be entered
    // as temperatures in any unit. The label is rebuilt on each pass, so a new unit shows at the
    // next prompt.
    if (typed == 3000) {
      UNITMN(s.con, u, c.MW);
      continue;
    }
    if (typed == 2000) return;
    // 0 K lies outside the correlation (tau = 1 divides by zero): refused like below
    // 0, and so is a temperature too small to move tau off 1.
    const double T_K = TUTOK(u.TUNIT, typed);
    if (api::point_temperature_fault(c, T_K) != api::TemperatureFault::none) {
      s.con.line();
      s.con.line(" Tc [K] cannot be less than 0 !");
      s.con.line();
      continue;
    }
    const api::Point found = api::point_at_temperature(api::fluid_of(c), T_K);
    // Points into `found`, so it is valid only until the end of this pass of the loop.
    const SaturationPoint* point = &*found.at;
    if (found.taken_at_critical) {
      s.con.line();
      s.con.line("    Note: Temperature equals or exceeds Tc so setting T = Tc");
    }
    // From here on the point's own temperature is used, not the typed one: the two differ when the
    // input lay above Tc and the point was taken at Tc.
    const double T = point->T;
    melting_point_note(s, found);
    // Without a Zv-Zl the message is written first and the value becomes -1, so the last row then
    // reads -1.000000 instead of being left out.
    const double zvzl = shown_zvzl(report_zvzl(s.con, point->zvzl));
    const double p_user = PTRTOU(u.PUNIT, point->P);
    // Converted before the first result row because HVTOU is handed the console: anything it
    // writes then stands ahead of the table, not inside it.
    const double hv_user = HVTOU(s.con, u, c.MW, point->Hv);
    if (T < c.TC) {
      s.con.line();
      s.con.line(kAbsK + fixed(T, 8, 3));
    } else {
      s.con.line(kAbsK + fixed(T, 8, 3));
      s.con.line(kCelsius + fixed(point->t, 8, 3));
    }
    s.con.line(kReducedT + fixed(point->Tr, 8, 6));
    s.con.line(kReducedP + fixed(point->Pr, 8, 6));
    s.con.line("      V.P.   =   Vapor Pres.      " + u.PLABEL() + "    =     " +
               expo(p_user, 12, 6));
    s.con.line(hv_line(u, hv_user));
    s.con.line(kZvZl + fixed(zvzl, 12, 6));
    s.con.line("      ");
  }
}

void pressure_screen(Session& s) {
  Component& c = s.state.comp;
  UnitSettings& u = s.state.units;
  for (;;) {
    const double typed = s.con.ask_real("Input a Pressure " + u.PLABEL() +
                                        "  (Enter -1 to exit, -2 for " + "units) : ");
    if (typed == -2) {
      UNITMN(s.con, u, c.MW);
      continue;
    }
    // The test for -2 has to come first, since zero and every negative number leave the screen
    // here.
    if (typed <= 0) return;
    const api::Point r = api::point_at_pressure(api::fluid_of(c), PUTOTR(u.PUNIT, typed));
    if (r.taken_at_critical) {
      s.con.line();
      s.con.line("    Pressure exceeds .999*Pc so setting P = Pc = " +
                 expo(PTRTOU(u.PUNIT, c.PC), 12, 6) + " " + u.PLABEL());
    }
    // No point means that the search for the temperature failed. The result of report_tsat is not
    // needed, as the call is made just for its message, and the user is asked again.
    if (!r.at) {
      report_tsat(s.con, c, api::saturation_fault(r.tsat));
      continue;
    }
    const SaturationPoint& point = *r.at;
    const double T = point.T;
    melting_point_note(s, r);
    const double zvzl = shown_zvzl(report_zvzl(s.con, point.zvzl));
    const double hv_user = HVTOU(s.con, u, c.MW, point.Hv);
    s.con.line("     ");
    if (u.TUNIT == TemperatureUnit::celsius || u.TUNIT == TemperatureUnit::kelvin) {
      s.con.line(kAbsK + fixed(T, 8, 3));
      s.con.line(kCelsius + fixed(point.t, 8, 3));
    } else {
      const double in_unit = TKTOU(u.TUNIT, T);
      const bool in_fahrenheit = u.TUNIT == TemperatureUnit::fahrenheit;
      // One conversion serves both rows, the other scale being a shift by RANKINE_AT_0F. With
      // Fahrenheit chosen, 100 is shown as t = 100 and T = 100 + RANKINE_AT_0F. Otherwise the
      // value is taken as Rankine and the shift is subtracted for t.
      const double rankine = in_fahrenheit ? in_unit + RANKINE_AT_0F : in_unit;
      const double fahrenheit = in_fahrenheit ? in_unit : in_unit - RANKINE_AT_0F;
      s.con.line("       T     =   Absolute Temp.    [R]      =  " + fixed(rankine, 8, 3));
      s.con.line("       t     =   Fahrenheit Temp.  [F]      =  " + fixed(fahrenheit, 8, 3));
    }
    s.con.line(kReducedT + fixed(point.Tr, 8, 6));
    s.con.line(kReducedP + fixed(point.Pr, 8, 6));
    s.con.line(hv_line(u, hv_user));
    s.con.line(kZvZl + fixed(zvzl, 12, 6));
    s.con.line("      ");
  }
}

}  // namespace

void calculation_mode_menu(Session& s) {
  for (;;) {
    s.con.blanks(2);
    s.con.line("I/O CALCULATION MODE MENU:");
    s.con.line();
    s.con.line("Temperatures can be calculated from boiling point pressures");
    s.con.line("or, alternatively,  pressures can be  calculated from input");
    s.con.line("temperatures.");
    s.con.line();
    s.con.line("Designate an Input/Output Calculation Mode:");
    s.con.line();
    s.con.line("               0 = Pres/Temp");
    s.con.line("               1 = Temp/Pres");
    const std::int32_t mode = s.con.ask_int("              -1 = Exit to Main Menu : ");
    // Any other number shows the menu again without a message. Past this line mode is -1, 0 or 1,
    // which the plain else below relies on.
    if (mode < -1 || mode > 1) continue;
    if (mode == -1) return;
    s.con.blanks(1);
    if (mode == 0)
      pressure_screen(s);
    else
      temperature_screen(s);
  }
}

}  // namespace zelta
