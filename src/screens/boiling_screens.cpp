#include "screens/boiling_screens.hpp"

#include <optional>
#include <string>

#include "api/estimates.hpp"
#include "api/fluid.hpp"
#include "core/boiling.hpp"
#include "screens/parmen.hpp"
#include "screens/reference_fluids.hpp"
#include "screens/saturation_screen.hpp"
#include "screens/unit_menus.hpp"
#include "screens/vp_point.hpp"
#include "text/fields.hpp"

namespace zelta {
namespace {

using fields::expo;
using fields::fixed;

const std::string kIndent(9, ' ');
const std::string kFormula = std::string(22, ' ') + "Tb   =   (Tbref) ( Tx / Tref) ";

void write_bpmw_intro(Console& con) {
  con.line();
  con.line("NORMAL BOILING POINTS from Mw & VP:");
  con.line();
  for (const char* text : {"Estimate the normal boiling pt, Tb [K],  of a compound by",
                           "using a single vapor pressure pt (Tx, Px) and a molecular",
                           "weight, Mw.  Mw determines a reference n-alkane  which is",
                           "assumed to have a similar V.P. curve as the unknown.  The",
                           "ref temp, Tref, which corresponds to Px  is ratioed to Tx",
                           "to form a scaling factor of the ref normal boiling pt:"})
    con.line(kIndent + text);
  con.line();
  con.line(kFormula);
  con.line();
  for (const char* text :
       {"For non-hydrocarbons, the first estimate of Tb is used to",
        "determine an isoboiler reference n-alkane.  The isoboiler",
        "carbon number is calculated from a fit of n-alkane normal", "boiling points."})
    con.line(kIndent + text);
  con.line();
  con.line(kIndent + "Note:  Ref n-alkanes are created by mixing CSP parameters");
  con.line(std::string(16, ' ') + "of pure-component n-alkanes.");
  con.line();
}

void write_bpref_intro(Console& con) {
  con.line();
  con.line("BOILING POINTS from VP Pt. & User Reference Fluid:");
  con.line();
  for (const char* text :
       {"Estimate compound  boiling points,  Tb [K],  at specified",
        "pressures by providing a  vapor pressure pt (Tx, Px)  and",
        "reference fluid parameters.  The ref is assumed to have a",
        "similar VP curve as the unknown.   The similarity implies",
        "that a ref temp, Tref, which is calculated  at  Px  using",
        "the ZELTA VP correlation, can be ratioed to Tx to form  a",
        "scaling factor that transforms the reference boiling  pt,", "Tbref, into Tb:"})
    con.line(kIndent + text);
  con.line();
  con.line(kFormula);
  con.line();
  for (const char* text : {"This method works best if the ref fluid is related closely",
                           "to the unknown compound. For example, use ZELTA-optimized",
                           "parameters, Tc, Pc, and om, for phenanthrene to  serve as",
                           "a ref fluid for anthracene, another polycyclic aromatic."})
    con.line(kIndent + text);
  con.line();
}

// The prompts of a VP point: the text with the current labels, the value that leaves
// (none where the prompt offers no way out) and the one that opens the unit menu.
struct PointPrompt {
  std::string (*text)(const UnitSettings&);
  std::optional<double> exit;
  double change_unit;
};

std::string bpref_temperature_prompt(const UnitSettings& u) {
  return "  What is VP temperature " + u.TLABEL() + "?  (Enter 2000 to exit, 3000 change unit) : ";
}

std::string bpref_pressure_prompt(const UnitSettings& u) {
  return "  What is VP pressure " + u.PLABEL() + "?  (Enter -1 to exit, -2 change unit)     : ";
}

// A VP point's pressure that overflows in torr is taken: it lies above any reference's
// 0.999 Pc, which the saturation temperature then says.
constexpr api::PressureRule kVpPointPressure{.take_overflow = true, .take_underflow = false};
// A further pressure of the boiling points leaves the screen when it is not above 0 as
// typed; any other is taken, one that overflows in torr (above 0.999 Pc) or underflows to
// 0 torr (no convergence) too, and the saturation temperature says why there is none.
constexpr api::PressureRule kFurtherPressure{.take_overflow = true, .take_underflow = true};

// A VP point, Tx [K] then Px [torr], each asked until it is above zero; nullopt when
// the user leaves at either prompt. Units chosen here stay in force.
struct VpPointK {
  double Tx;
  double Px;
};
std::optional<VpPointK> ask_vp_point(Console& con, UnitSettings& u, const PointPrompt& temperature,
                                     const PointPrompt& pressure) {
  VpPointK point{};
  for (;;) {
    const double t = con.ask_real(temperature.text(u));
    if (t == temperature.exit) return std::nullopt;
    if (t == temperature.change_unit) {
      TUMENU(con, u);
      continue;
    }
    point.Tx = TUTOK(u.TUNIT, t);
    if (api::temperature_fault(t, point.Tx) == api::ValueFault::none) break;
    refuse_temperature_not_above_zero(con, u);
  }
  for (;;) {
    const double p = con.ask_real(pressure.text(u));
    if (p == pressure.exit) return std::nullopt;
    if (p == pressure.change_unit) {
      PUMENU(con, u);
      continue;
    }
    point.Px = PUTOTR(u.PUNIT, p);
    if (api::pressure_fault(p, point.Px, kVpPointPressure) == api::ValueFault::none) break;
    refuse_pressure_not_above_zero(con);
  }
  return point;
}

// Says why a boiling point scaled from a reference is missing: TSAT's message, or the
// refusal of an estimate that absurd but accepted parameters (a Tc of 1e-300 K, say)
// scale beyond any double.
bool report_scaled(Console& con, const CriticalParameters& ref, const api::ScaledBoilingPoint& r) {
  if (!report_tsat(con, ref, r.tbref)) return false;
  if (!r.b) con.line("   No boiling point can be estimated with this reference and VP point.");
  return r.b.has_value();
}

// The compound's boiling point at P [torr] from the reference and its saturation
// temperature Tref [K] at the VP point's pressure; nullopt after the message of why not.
std::optional<BoilingPoint> boiling_point(Console& con, const CriticalParameters& ref, double Tx,
                                          double Tref, double P) {
  const api::ScaledBoilingPoint r = api::scaled_boiling_point_at(ref, Tx, Tref, P);
  if (!report_scaled(con, ref, r)) return std::nullopt;
  return r.b;
}

// The boiling point at one atmosphere, the reference's Tref at Px [torr] found first.
struct AtOneAtm {
  double Tref;
  BoilingPoint b;
};
std::optional<AtOneAtm> boiling_point_at_one_atm(Console& con, const CriticalParameters& ref,
                                                 double Tx, double Px) {
  const auto Tref = TSAT(con, ref, Px);
  if (!Tref) return std::nullopt;
  const auto b = boiling_point(con, ref, Tx, *Tref, ONE_ATM_TORR);
  if (!b) return std::nullopt;
  return AtOneAtm{*Tref, *b};
}

// An n-alkane reference's estimate as the api made it, or nullopt after the message of
// the step where it stopped (the mixing, the saturation temperature, the scaling).
std::optional<BoilingPoint> said_estimate(Session& s, const api::AlkaneEstimate& e) {
  const auto ref = report_alkane_mix(s, e.pair, e.mix);
  if (!ref) return std::nullopt;
  if (!report_tsat(s.con, *ref, e.tref.fault)) return std::nullopt;
  if (!report_scaled(s.con, *ref, e.at_one_atm)) return std::nullopt;
  return e.b();
}

void write_kelvin_celsius(Console& con, const BoilingPoint& b) {
  con.line(std::string(20, ' ') + "Tb [K] = " + fixed(b.K, 7, 1));
  con.line(std::string(20, ' ') + "tb [C] = " + fixed(b.C, 7, 1));
  con.line();
}

// Both estimates of BPMW for one Mw [g/mol] and VP point (Tx [K], Px [torr]); any
// failure ends them where they stand, and the Mw prompt follows.
void estimate_from_mw(Session& s, double Mw, double Tx, double Px) {
  Console& con = s.con;
  const AlkanePair iso_mw = api::iso_mw_pair(Mw);
  const auto b1 = said_estimate(s, api::alkane_estimate(s.dat, iso_mw, Tx, Px));
  if (!b1) return;
  con.blanks(2);
  con.line("     (1) Carbon Number of an Iso-Mw n-Alkane is " + fixed(iso_mw.CN, 8, 4));
  con.line("         Hydrocarbon Estimate     :");
  write_kelvin_celsius(con, *b1);

  const std::optional<AlkanePair> iso_boiler = api::iso_boiler_pair(b1->C);
  if (!iso_boiler) {
    con.line("     (2) No Iso-Boiler n-Alkane boils at tb [C] = " + fields::general(b1->C));
    return;
  }
  con.line("     (2) Carbon Number of an Iso-Boiler n-Alkane is " + fixed(iso_boiler->CN, 8, 4));
  const auto b2 = said_estimate(s, api::alkane_estimate(s.dat, *iso_boiler, Tx, Px));
  if (!b2) return;
  con.line("         Non-Hydrocarbon Estimate :");
  write_kelvin_celsius(con, *b2);
}

void write_bpref_result(Console& con, const UnitSettings& u, double pu, const BoilingPoint& b) {
  con.line();
  con.line("        Estimated Boiling Pt at " + expo(pu, 11, 6) + " " + u.PLABEL() + ": ");
  con.line("             Tb [K] = " + fixed(b.K, 7, 1) + "        Tb [R] = " + fixed(b.R, 7, 1));
  con.line("             tb [C] = " + fixed(b.C, 7, 1) + "        tb [F] = " + fixed(b.F, 7, 1));
  con.line();
}

// The reference-fluid menu of BPREF; `heading` is false on its first display in a call.
std::int32_t ask_reference(Console& con, bool heading) {
  if (heading) {
    con.blanks(2);
    con.line("SELECT PARAMETERS to represent Reference Fluid:");
  }
  con.line();
  con.line("Enter an n-Alkane Carbon Number     :    1  to  100");
  con.line("User-Component Indexes in ZELTA.DAT : > 100");
  con.line("Enter Tc, Pc, om                    :    0");
  con.line("Exit ...............................:   -1");
  return con.ask_int(std::string(36, ' ') + ":   ");
}

// One VP point and the boiling points at the pressures the user asks for, all with the
// reference `ref`; returns when the user goes back to the reference-fluid menu.
void estimates_from_reference(Session& s, const CriticalParameters& ref) {
  Console& con = s.con;
  UnitSettings& u = s.state.units;
  con.line();
  con.line("Enter VP pt. to be used in boiling point estimates.");
  const auto point =
      ask_vp_point(con, u, {bpref_temperature_prompt, 2000, 3000}, {bpref_pressure_prompt, -1, -2});
  if (!point) return;
  const double Tx = point->Tx, Px = point->Px;
  const auto t = boiling_point_at_one_atm(con, ref, Tx, Px);
  if (!t) return;
  double pu = PTRTOU(u.PUNIT, ONE_ATM_TORR);
  write_bpref_result(con, u, pu, t->b);
  for (;;) {
    con.line("  Enter new reference pressure to replace " + expo(pu, 11, 6) + " " + u.PLABEL());
    const double q = con.ask_real("       (Enter -1 to exit, -2 for units): ");
    if (q == -2) {
      const double P = PUTOTR(u.PUNIT, pu);
      PUMENU(con, u);
      pu = PTRTOU(u.PUNIT, P);
      continue;
    }
    const double P = PUTOTR(u.PUNIT, q);
    if (api::pressure_fault(q, P, kFurtherPressure) != api::ValueFault::none) return;
    pu = q;
    const auto b = boiling_point(con, ref, Tx, t->Tref, P);
    if (!b) return;
    write_bpref_result(con, u, pu, *b);
  }
}

}  // namespace

void BPMW(Session& s) {
  Console& con = s.con;
  UnitSettings& u = s.state.units;
  write_bpmw_intro(con);
  for (;;) {
    const double Mw = con.ask_real("Enter Mw of the compound (Mw = 0 stops calculations) : ");
    if (Mw == 0) return;
    if (api::molecular_weight_fault(Mw) != api::ValueFault::none) {
      con.line();
      continue;
    }
    con.line();
    con.line("Enter V.P. pt. to estimate normal boiling point, Tb :");
    // These prompts offer no way out: only the unit menu.
    const auto point = ask_vp_point(con, u, {vp_temperature_prompt, std::nullopt, 3000},
                                    {vp_pressure_prompt, std::nullopt, -1});
    estimate_from_mw(s, Mw, point->Tx, point->Px);
  }
}

void BPREF(Session& s) {
  write_bpref_intro(s.con);
  bool heading = false;
  for (;;) {
    const std::int32_t k = ask_reference(s.con, heading);
    heading = true;
    if (k < -1) continue;
    if (k == -1) return;
    CriticalParameters ref;
    if (k == 0) {
      TCPCIN(s.con, s.state.units, ref.TC, ref.PC);
      ref.OM = ask_acentric_factor(s.con);
    } else {
      const auto found = GETREF(s, k);
      if (!found) continue;
      ref = *found;
    }
    estimates_from_reference(s, ref);
  }
}

}  // namespace zelta
