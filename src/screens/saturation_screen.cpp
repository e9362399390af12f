/*
 * Puts console messages around the saturation, acentric factor and Zv-Zl calculations. Each
 * operation computes first and then hands the outcome to a reporting function, which a screen that
 * already holds a result can call directly.
 */
#include "screens/saturation_screen.hpp"

#include <string>

#include "text/fields.hpp"

namespace zelta {

std::optional<double> TSAT(Console& con, const CriticalParameters& p, double P_torr) {
  const api::Saturation r = api::saturation_at(p, P_torr);
  if (!report_tsat(con, p, r.fault)) return std::nullopt;
  return r.T_K;
}

bool report_tsat(Console& con, const CriticalParameters& p, api::SaturationFault fault) {
  switch (fault) {
    case api::SaturationFault::none: return true;
    case api::SaturationFault::above_critical_pressure_limit:
      con.blanks(1);
      con.line(std::string("    Pressure exceeds .999*Pc. Cannot use this method. ") +
               " Pc [mm] = " + fields::fixed(p.PC, 8, 1));
      return false;
    // Leaves the switch for the iteration message below, which stands for this fault.
    case api::SaturationFault::no_convergence: break;
  }
  con.line("Count in pressure loop exceeds 1000 iterations.");
  return false;
}

double OMEGA(Console& con, double Tr, double Pr) {
  return OMEGA(con, api::omega_at_reduced_point(Tr, Pr));
}

double OMEGA(Console& con, const api::OmegaEstimate& e) {
  // Neither note stops the calculation: the last estimate is still shown and returned, so the
  // caller gets a number in each case.
  if (e.ran_out) con.line("Poor convergence in OMEGA. IC exceeds 200.");
  if (e.step_failed) con.line("Cannot take a Newton step in OMEGA; using the last iterate.");
  con.blanks(1);
  con.line("  Reduced temp of boiling pt,  Tr  = " + fields::fixed(e.Tr, 7, 5));
  con.line("  Calculated acentric factor,  om  = " + fields::fixed(e.om, 7, 5));
  return e.om;
}

std::optional<double> ZVZL(Console& con, const CriticalParameters& p, double T_K) {
  return report_zvzl(con, zv_minus_zl(p, T_K));
}

std::optional<double> report_zvzl(Console& con, std::optional<double> z) {
  // The value passes through unchanged, so a call can be nested inside shown_zvzl, which turns a
  // missing one into -1.
  if (!z) con.line("dydz=0 in ZVZL");
  return z;
}

}  // namespace zelta
