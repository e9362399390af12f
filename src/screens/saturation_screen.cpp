/*
 * Asks the core for a saturation temperature, an acentric factor or Zv-Zl, and turns the outcome
 * into console text. TSAT and ZVZL compute and pass their result straight to a report function,
 * which a caller that already holds a result can use by itself. OMEGA solves and reports in one
 * call.
 */
#include "screens/saturation_screen.hpp"

#include <string>

#include "text/fields.hpp"
#include "core/saturation.hpp"

namespace zelta {

std::optional<double> TSAT(Console& con, const CriticalParameters& p, double P_torr) {
  return report_tsat(con, p, saturation_temperature(p, P_torr));
}

std::optional<double> report_tsat(Console& con, const CriticalParameters& p, const TsatResult& r) {
  switch (r.status) {
    case TsatResult::Status::ok:
      return r.T;
    case TsatResult::Status::above_999_pc:
      con.blanks(1);
      con.line(std::string("    Pressure exceeds .999*Pc. Cannot use this method. ") +
               " Pc [mm] = " + fields::fixed(p.PC, 8, 1));
      return std::nullopt;
    case TsatResult::Status::no_convergence:
      break;
  }
  con.line("Count in pressure loop exceeds 1000 iterations.");
  return std::nullopt;
}

double OMEGA(Console& con, double Tr, double Pr, const VpTable& c) {
  const OmegaResult r = omega_solve(Tr, Pr, c);
  // Neither message ends the routine: om is still printed and returned after either one, so the
  // return value alone does not show how the solution ended.
  if (r.poor_convergence) con.line("Poor convergence in OMEGA. IC exceeds 200.");
  if (r.step_failed) con.line("Cannot take a Newton step in OMEGA; using the last iterate.");
  con.blanks(1);
  con.line("  Reduced temp of boiling pt,  Tr  = " + fields::fixed(Tr, 7, 5));
  con.line("  Calculated acentric factor,  om  = " + fields::fixed(r.om, 7, 5));
  return r.om;
}

std::optional<double> ZVZL(Console& con, const CriticalParameters& p, double T_K) {
  return report_zvzl(con, zv_minus_zl(p, T_K));
}

std::optional<double> report_zvzl(Console& con, std::optional<double> z) {
  if (!z) con.line("dydz=0 in ZVZL");
  return z;
}

}  // namespace zelta
