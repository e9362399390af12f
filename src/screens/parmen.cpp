#include "screens/parmen.hpp"

#include <string>

#include "api/fluid.hpp"
#include "screens/boiling_screens.hpp"
#include "screens/saturation_screen.hpp"
#include "screens/twu_screen.hpp"
#include "screens/unit_menus.hpp"
#include "screens/unit_switch.hpp"
#include "screens/vp_point.hpp"
#include "screens/vpfit.hpp"
#include "text/fields.hpp"

namespace zelta {
namespace {

void write_menu(Console& con) {
  con.line();
  con.line("PARAMETER ENTRY MENU:");
  con.blanks(2);
  con.line("Enter Tc, Pc, & om = Acentric Factor              :  1");
  con.line("Enter Tc & Pc and calculate om from a VP Pt.      :  2");
  con.line("Estimate Tc & Pc from Tb & Sg by Twu Methods      :  3");
  con.line("Estimate Tb from a VP Pt & a Molecular Wt.        :  4");
  con.line("Estimate Boiling Pts from VP Pt & User Ref Fluid  :  5");
  con.line("Optimize Tc, Pc, and om  by fitting VP Data       :  6");
  con.line("Exit .............................................: -1");
}

// A typed Pc that underflows to 0 torr is asked again like a zero: taken, it gave every
// point a vapour pressure of 0 torr.
constexpr api::PressureRule kTypedPc{.take_overflow = false, .take_underflow = false};

}  // namespace

void TCPCIN(Console& con, UnitSettings& u, double& Tc, double& Pc) {
  {
    UnitSwitch kelvin(u.TUNIT, TemperatureUnit::kelvin);
    con.line();
    for (;;) {
      const double t =
          con.ask_real("Enter Tc " + u.TLABEL() + "      " + " (Enter 3000 to change unit) : ");
      if (t == 3000) {
        TUMENU(con, u);
        continue;
      }
      Tc = TUTOK(u.TUNIT, t);
      if (api::temperature_fault(t, Tc) == api::ValueFault::none) break;
      con.line();
      con.line("    Tc [K] = " + fields::fixed(Tc, 8, 3) + " cannot be zero or less!");
    }
  }
  UnitSwitch bar(u.PUNIT, PressureUnit::bar);
  for (;;) {
    const double p =
        con.ask_real("Enter Pc " + u.PLABEL() + "   " + "   (Enter -1 to change unit) : ");
    if (p == -1) {
      PUMENU(con, u);
      continue;
    }
    // Refused without a word, a value too large for a double once in torr like a zero.
    const double P = PUTOTR(u.PUNIT, p);
    if (api::pressure_fault(p, P, kTypedPc) != api::ValueFault::none) continue;
    Pc = P;
    return;
  }
}

double ask_acentric_factor(Console& con) {
  return con.ask_real("Enter the acentric factor, om" + std::string(16, ' ') + "  : ");
}

bool PARMEN(Session& s) {
  Console& con = s.con;
  Component& c = s.state.comp;
  UnitSettings& u = s.state.units;
  for (;;) {
    write_menu(con);
    const std::int32_t choice = con.ask_int(std::string(50, ' ') + ": ");
    switch (choice) {
      case -1: con.menu_header(); return false;
      case 0: TCPCIN(con, u, c.TC, c.PC); return true;
      case 1:
        TCPCIN(con, u, c.TC, c.PC);
        c.OM = ask_acentric_factor(con);
        return true;
      case 2: {
        TCPCIN(con, u, c.TC, c.PC);
        const ReducedPoint point = VPPNT(con, u, c.TC, c.PC);
        c.OM = OMEGA(con, point.Tr, point.Pr);
        return true;
      }
      case 3:
        if (TWUEST(s)) return true;
        break;
      case 4:
        BPMW(s);
        con.line();
        break;
      case 5:
        BPREF(s);
        con.line();
        break;
      case 6:
        // An abandoned or failed fit leaves Tc at 0; a completed one gives all three, and
        // its fluid is used when its Tc is above 0 K.
        c.TC = 0;
        if (const auto fit = VPFIT(s)) {
          c.TC = fit->TC;
          c.PC = fit->PC;
          c.OM = fit->OM;
          if (c.TC > 0) return true;
        }
        break;
      default: break;
    }
  }
}

}  // namespace zelta
