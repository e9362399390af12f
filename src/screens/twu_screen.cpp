/*
 * Estimates critical constants from a boiling point and a specific gravity, and can complete the
 * component with om and Mw. TWUEST loops over the two inputs until the user leaves or accepts an
 * estimate. An accepted estimate gets its om from a vapour pressure point asked by VPPNT or from
 * Tb itself, and TWUMW then settles Mw. Tc and Pc are stored before the user chooses, so a false
 * return does not mean an unchanged component.
 */
#include "screens/twu_screen.hpp"

#include <optional>
#include <string>

#include "api/estimates.hpp"
#include "screens/saturation_screen.hpp"
#include "screens/unit_menus.hpp"
#include "screens/unit_switch.hpp"
#include "screens/vp_point.hpp"
#include "text/fields.hpp"

namespace zelta {
namespace {

using fields::fixed;

void write_heading(Console& con) {
  con.line();
  con.line("TWU CORRELATIONS of 1984: ");
  con.line("      ");
  con.line("    Tc and Pc for a narrow-boiling hydrocarbon cut can be est-");
  con.line("    imated using two inputs: the normal boiling point, Tb, and");
  con.line("    Sg, the specific gravity at 60 F (15.6 C).");
  con.line("     ");
  con.line("    These estimates of Tc & Pc can be applied in ZELTA  corre-");
  con.line("    lations if an acentric factor, om,  is  calculated from  a");
  con.line("    V.P. pt.  Use of a second V.P. point that differs from  Tb");
  con.line("    usually will give more accurate results.");
  con.line();
}

void write_estimates(Console& con, const TwuEstimate& e) {
  con.line();
  con.line("Fixed Point Estimates according to Twu (1984):");
  con.line();
  con.line("     Tc    =  Critical Temperature  [K]  = " + fixed(e.Tc_K, 9, 3));
  con.line("     Pc    =  Critical Pressure  [torr]  = " + fixed(e.Pc_torr, 9, 2) +
           "  ( =" + fixed(e.Pc_bar, 6, 2) + "  bars)");
  con.line("     rhoc  =  Critical Density  [gm/cc]  = " + fixed(e.rhoc, 9, 4) +
           "  ( =" + fixed(e.rhoc_molar, 7, 3) + "  kmol/m**3)");
  con.line("     Mw    =  Molecular Weight [gm/mol]  = " + fixed(e.Mw, 9, 4));
  con.line();
}

// The answer to the choice under the estimates: 0 to 3.
std::int32_t ask_choice(Console& con) {
  for (;;) {
    con.line();
    con.line("Enter 1  Use Tc & Pc, and estimate om from a 2nd V.P. Pt.");
    con.line("      2  Use Tc & Pc, and estimate om from Tb");
    con.line("      3  Try more Estimates");
    con.line("      0  Exit");
    const std::int32_t choice = con.ask_int("    : ");
    // Other integers draw the choices again, so the caller needs no default case.
    if (choice >= 0 && choice <= 3) return choice;
  }
}

}  // namespace

// Answer 0 leaves Mw as it was, which may be a value from earlier and not an empty one. Integers
// other than 1, 0 and -1 repeat the question.
void TWUMW(Console& con, double estimate, std::optional<double>& Mw) {
  for (;;) {
    con.line();
    const std::int32_t answer = con.ask_int(
        "Use Twu estimate of Mw in Hv unit conversions? "
        "(1=yes, 0=no, -1=change): ");
    if (answer == 1) {
      Mw = estimate;
      return;
    }
    if (answer == 0) return;
    if (answer == -1) {
      con.line();
      // Taken as typed; a value of 0 or below is treated as missing by the Hv units.
      Mw = mw_from_shown(con.ask_real("Give an alternative Mw [gm/mol] : "));
      return;
    }
  }
}

bool TWUEST(Session& s) {
  Console& con = s.con;
  Component& c = s.state.comp;
  UnitSettings& u = s.state.units;
  write_heading(con);
  // The unit in force on entry comes back on every way out; one chosen with 3000
  // holds for this screen only.
  UnitSwitch celsius(u.TUNIT, TemperatureUnit::celsius);
  for (;;) {
    const double typed =
        con.ask_real("Input Tb " + u.TLABEL() + "    (Enter 2000 to exit," + " 3000 for units): ");
    // Both codes are tested on the number as typed, before conversion, so 2000 and 3000 are
    // commands in every unit.
    if (typed == 2000) return false;
    if (typed == 3000) {
      TUMENU(con, u);
      continue;
    }
    const double Tb = TUTOK(u.TUNIT, typed);
    // Tb is checked alone first, so that a hopeless value is refused before Sg is asked.
    if (api::twu_tb_fault(Tb) != api::TwuFault::none) {
      con.line("Twu estimates are undefined for this Tb and Sg.");
      continue;
    }
    const double Sg = con.ask_real("Input Sg  " + std::string(22, ' ') + "  (Let Sg=0 to exit): ");
    if (Sg == 0) return false;
    const api::TwuOutcome r = api::twu_outcome(Tb, Sg, api::SgNotPositive::estimate);
    if (r.fault != api::TwuFault::none) {
      con.line("Twu estimates are undefined for this Tb and Sg.");
      continue;
    }
    // The estimate is dereferenced only here, after the fault test has sent failed cases back to
    // the prompt.
    const TwuEstimate& e = *r.estimate;
    // These two must be set before the choice is acted on: both ways to om below read c.TC and
    // c.PC. OM and Mw keep their old values until choice 1 or 2.
    c.TC = e.Tc_K;
    c.PC = e.Pc_torr;
    write_estimates(con, e);
    const std::int32_t choice = ask_choice(con);
    if (choice == 0) return false;
    // A new estimate starts with the temperature unit last chosen on this screen, since the
    // UnitSwitch lives outside the loop.
    if (choice == 3) continue;
    if (choice == 1) {
      // VPPNT may change both units. The temperature unit is put back on return, but a pressure
      // unit chosen there stays, as the UnitSwitch covers TUNIT only.
      const ReducedPoint point = VPPNT(con, u, c.TC, c.PC);
      c.OM = OMEGA(con, point.Tr, point.Pr);
    } else {
      con.line();
      // The normal boiling point is itself a vapour pressure point, at 1 atm, so this way needs no
      // further input.
      c.OM = OMEGA(con,
                   api::omega_from_tb(Tb, c.TC, c.PC, {"Tb", Tb, "K"}, api::TbAtOrAboveTc::solve));
    }
    TWUMW(con, e.Mw, c.MW);
    return true;
  }
}

}  // namespace zelta
