// The parameter estimates of the parameter-entry screens, with the numbers they show:
// om from a VP point or from Tb, Twu's critical properties from Tb and Sg, Tb from a
// molecular weight and a VP point, boiling points from a reference fluid.
#include <pybind11/stl.h>

#include <optional>
#include <string>
#include <vector>

#include "core/boiling.hpp"
#include "core/properties.hpp"
#include "core/saturation.hpp"
#include "core/twu.hpp"
#include "core/units.hpp"
#include "python/arguments.hpp"
#include "python/module.hpp"

namespace zelta::python {
namespace {

struct Units {
  TemperatureUnit t, tc;
  PressureUnit p, pc;
  Units(const std::string& t_unit, const std::string& p_unit,
        const std::optional<std::string>& tc_unit, const std::optional<std::string>& pc_unit)
      : t(temperature_unit_arg(t_unit, "t_unit")),
        tc(tc_unit ? temperature_unit_arg(*tc_unit, "tc_unit") : t),
        p(pressure_unit_arg(p_unit, "p_unit")),
        pc(pc_unit ? pressure_unit_arg(*pc_unit, "pc_unit") : p) {}
};

[[noreturn]] void refuse(const char* name, double value, std::string_view unit,
                         const std::string& why) {
  std::string text = std::string(name) + " = " + shown(value);
  if (!unit.empty()) text += " " + std::string(unit);
  throw py::value_error(text + ": " + why);
}

// A value converted to the core's unit, refused (in the caller's unit) unless finite and
// above 0.
double positive_in_core_unit(const char* name, double given, double converted,
                             std::string_view unit, const std::string& not_positive) {
  if (!std::isfinite(converted)) refuse(name, given, unit, "not a finite number");
  if (!(converted > 0)) refuse(name, given, unit, not_positive);
  return converted;
}

double temperature_K(const py::object& value, const char* name, TemperatureUnit u) {
  const double t = number_arg(value, name);
  return positive_in_core_unit(name, t, TUTOK(u, t), unit_row(u).word, "at or below 0 K");
}

double pressure_torr(const py::object& value, const char* name, PressureUnit u) {
  const double p = number_arg(value, name);
  return positive_in_core_unit(name, p, PUTOTR(u, p), unit_row(u).word,
                               "a pressure must be above 0");
}

double finite(const py::object& value, const char* name) {
  const double v = number_arg(value, name);
  if (!std::isfinite(v)) refuse(name, v, "", "not a finite number");
  return v;
}

std::string tsat_failure(const TsatResult& r) {
  return r.status == TsatResult::Status::above_999_pc
             ? "above 0.999 Pc of the reference, where no saturation temperature is sought"
             : "the reference's saturation temperature did not converge in 1001 steps";
}

// (Tr, om, poor_convergence) of OMEGA.
py::tuple omega_result(double Tr, double Pr) {
  const OmegaResult r = omega_solve(Tr, Pr);
  return py::make_tuple(Tr, r.om, r.poor_convergence || r.step_failed);
}

py::tuple omega_from_point(const py::object& T, const py::object& P, const py::object& Tc, const py::object& Pc,
                           const std::string& t_unit, const std::string& p_unit,
                           const std::optional<std::string>& tc_unit,
                           const std::optional<std::string>& pc_unit) {
  const Units u(t_unit, p_unit, tc_unit, pc_unit);
  const double Tc_K = temperature_K(Tc, "Tc", u.tc);
  const double Pc_torr = pressure_torr(Pc, "Pc", u.pc);
  const double T_K = temperature_K(T, "T", u.t);
  // The screen's refusals: OMEGA needs 0 < Tr < 1 and 0 < Pr <= 1.
  if (T_K >= Tc_K)
    refuse("T", number_arg(T, "T"), unit_row(u.t).word,
           T_K == Tc_K ? "equals Tc, where om has nothing to solve" : "exceeds Tc");
  const double P_torr = pressure_torr(P, "P", u.p);
  if (P_torr > Pc_torr) refuse("P", number_arg(P, "P"), unit_row(u.p).word, "exceeds Pc");
  return omega_result(T_K / Tc_K, P_torr / Pc_torr);
}

py::tuple omega_from_tb(const py::object& Tb, const py::object& Tc, const py::object& Pc, const std::string& t_unit,
                        const std::string& p_unit, const std::optional<std::string>& tc_unit,
                        const std::optional<std::string>& pc_unit) {
  const Units u(t_unit, p_unit, tc_unit, pc_unit);
  const double Tc_K = temperature_K(Tc, "Tc", u.tc);
  const double Pc_torr = pressure_torr(Pc, "Pc", u.pc);
  const double Tb_K = temperature_K(Tb, "Tb", u.t);
  if (Tb_K >= Tc_K) refuse("Tb", number_arg(Tb, "Tb"), unit_row(u.t).word, "at or above Tc");
  return omega_result(Tb_K / Tc_K, ONE_ATM_TORR / Pc_torr);
}

// (Tc, Pc, Pc [bar], rhoc [g/cm3], rhoc [kmol/m3], Mw [g/mol]), Tc in t_unit, Pc in p_unit.
py::tuple twu(const py::object& Tb, const py::object& Sg, const std::string& t_unit, const std::string& p_unit) {
  const Units u(t_unit, p_unit, std::nullopt, std::nullopt);
  const double Tb_K = temperature_K(Tb, "Tb", u.t);
  const double sg = finite(Sg, "Sg");
  if (!(sg > 0)) refuse("Sg", sg, "", "a specific gravity must be above 0");
  const std::optional<TwuEstimate> e = twu_estimate(Tb_K, sg);
  if (!e)
    throw py::value_error("Tb = " + shown(number_arg(Tb, "Tb")) + " " +
                          std::string(unit_row(u.t).word) + ", Sg = " + shown(sg) +
                          ": the Twu estimates are undefined there");
  return py::make_tuple(TKTOU(u.t, e->Tc_K), PTRTOU(u.p, e->Pc_torr), e->Pc_bar, e->rhoc,
                        e->rhoc_molar, e->Mw);
}

// The boiling point at P [torr] from a reference whose saturation temperature at the VP
// point's pressure is Tref [K]; nothing, with why, where the screen would refuse it.
std::optional<BoilingPoint> scaled(const CriticalParameters& ref, double Tx, double Tref,
                                   double P, std::string& why) {
  const ReferenceBoilingPoint r = boiling_point_from_reference(ref, Tx, Tref, P);
  if (r.Tbref.status != TsatResult::Status::ok)
    why = tsat_failure(r.Tbref);
  else if (!r.b)
    why = "no boiling point can be estimated with this reference and VP point";
  return r.b;
}

// One estimate of the Mw screen: the reference mixed for `pair`, its temperatures at Px
// and at one atmosphere, the scaled boiling point.
std::optional<BoilingPoint> mw_estimate(ZeltaDat& dat, const AlkanePair& pair, double Tx,
                                        double Px, std::string& why) {
  const AlkaneMix mix = mix_alkane_records(dat, pair);
  switch (mix.status) {
    case AlkaneMix::Status::mixed:
      break;
    case AlkaneMix::Status::end_of_file:
      why = dat.path() + " holds no n-alkanes " + std::to_string(pair.N1) + " and " +
            std::to_string(pair.N2);
      return std::nullopt;
    case AlkaneMix::Status::out_of_order:
      why = dat.path() + " lists n-alkane " + std::to_string(pair.N2) + " before n-alkane " +
            std::to_string(pair.N1);
      return std::nullopt;
    case AlkaneMix::Status::malformed:
      throw py::value_error(malformed_record_message(mix.line, dat.path(), mix.fault));
    case AlkaneMix::Status::unusable:
      throw py::value_error(unusable_record_message(mix.line, dat.path(), mix.fault));
  }
  const TsatResult tref = saturation_temperature(mix.ref, Px);
  if (tref.status != TsatResult::Status::ok) {
    why = "P: " + tsat_failure(tref);
    return std::nullopt;
  }
  return scaled(mix.ref, Tx, tref.T, ONE_ATM_TORR, why);
}

// (CN1, Tb1 [K], tb1 [C], CN2 or None, Tb2 [K] or None, tb2 [C] or None, why2).
py::tuple tb_from_mw(const py::object& Mw, const py::object& T, const py::object& P, const std::string& t_unit,
                     const std::string& p_unit, const std::optional<std::string>& path) {
  const Units u(t_unit, p_unit, std::nullopt, std::nullopt);
  const double mw = finite(Mw, "Mw");
  if (!(mw > 0)) refuse("Mw", mw, "g/mol", "a molecular weight must be above 0");
  const double Tx = temperature_K(T, "T", u.t);
  const double Px = pressure_torr(P, "P", u.p);
  ZeltaDat dat = open_components(path.value_or(""));
  const AlkanePair iso_mw = bracket_carbon_number(iso_mw_carbon_number(mw));
  std::string why;
  const std::optional<BoilingPoint> b1 = mw_estimate(dat, iso_mw, Tx, Px, why);
  if (!b1) throw py::value_error("the iso-Mw estimate: " + why);
  const py::object none = py::none();
  const std::optional<double> boiler_cn = CNBOIL(b1->C);
  if (!boiler_cn)
    return py::make_tuple(iso_mw.CN, b1->K, b1->C, none, none, none,
                          "no iso-boiler n-alkane boils at tb = " + shown(b1->C) + " C");
  const AlkanePair iso_boiler = bracket_carbon_number(*boiler_cn);
  const std::optional<BoilingPoint> b2 = mw_estimate(dat, iso_boiler, Tx, Px, why);
  if (!b2) return py::make_tuple(iso_mw.CN, b1->K, b1->C, iso_boiler.CN, none, none, why);
  return py::make_tuple(iso_mw.CN, b1->K, b1->C, iso_boiler.CN, b2->K, b2->C, none);
}

// [(P in p_unit, Tb [K], Tb [R], tb [C], tb [F]), ...] at each pressure (one atmosphere
// when none is given), from the reference (Tc, Pc, om) and the VP point (T, P).
py::list boiling_points(const py::object& T, const py::object& P, const py::object& Tc, const py::object& Pc, const py::object& om,
                        const std::optional<std::vector<double>>& pressures,
                        const std::string& t_unit, const std::string& p_unit,
                        const std::optional<std::string>& tc_unit,
                        const std::optional<std::string>& pc_unit) {
  const Units u(t_unit, p_unit, tc_unit, pc_unit);
  CriticalParameters ref;
  ref.TC = temperature_K(Tc, "Tc", u.tc);
  ref.PC = pressure_torr(Pc, "Pc", u.pc);
  ref.OM = finite(om, "om");
  const double Tx = temperature_K(T, "T", u.t);
  const double Px = pressure_torr(P, "P", u.p);
  const TsatResult tref = saturation_temperature(ref, Px);
  if (tref.status != TsatResult::Status::ok)
    refuse("P", number_arg(P, "P"), unit_row(u.p).word, tsat_failure(tref));
  const std::vector<double> wanted =
      pressures ? *pressures : std::vector<double>{PTRTOU(u.p, ONE_ATM_TORR)};
  py::list out;
  for (const double q : wanted) {
    if (!std::isfinite(q) || !(q > 0))
      refuse("pressures", q, unit_row(u.p).word, "a pressure must be a finite number above 0");
    std::string why;
    const std::optional<BoilingPoint> b = scaled(ref, Tx, tref.T, PUTOTR(u.p, q), why);
    if (!b) refuse("pressures", q, unit_row(u.p).word, why);
    out.append(py::make_tuple(q, b->K, b->R, b->C, b->F));
  }
  return out;
}

}  // namespace

void define_estimates(py::module_& m) {
  using namespace pybind11::literals;
  m.def("omega_from_point", &omega_from_point, "T"_a, "P"_a, "Tc"_a, "Pc"_a, py::kw_only(),
        "t_unit"_a = "K", "p_unit"_a = "Pa", "tc_unit"_a = py::none(), "pc_unit"_a = py::none());
  m.def("omega_from_tb", &omega_from_tb, "Tb"_a, "Tc"_a, "Pc"_a, py::kw_only(), "t_unit"_a = "K",
        "p_unit"_a = "Pa", "tc_unit"_a = py::none(), "pc_unit"_a = py::none());
  m.def("twu", &twu, "Tb"_a, "Sg"_a, py::kw_only(), "t_unit"_a = "K", "p_unit"_a = "Pa");
  m.def("tb_from_mw", &tb_from_mw, "Mw"_a, "T"_a, "P"_a, py::kw_only(), "t_unit"_a = "K",
        "p_unit"_a = "Pa", "path"_a = py::none());
  m.def("boiling_points", &boiling_points, "T"_a, "P"_a, "Tc"_a, "Pc"_a, "om"_a,
        "pressures"_a = py::none(), py::kw_only(), "t_unit"_a = "K", "p_unit"_a = "Pa",
        "tc_unit"_a = py::none(), "pc_unit"_a = py::none());
}

}  // namespace zelta::python
