// The parameter estimates of the parameter-entry screens, with the numbers they show:
// om from a VP point or from Tb, Twu's critical properties from Tb and Sg, Tb from a
// molecular weight and a VP point, boiling points from a reference fluid.
#include <pybind11/stl.h>

#include <optional>
#include <string>
#include <vector>

#include "api/units.hpp"
#include "core/boiling.hpp"
#include "core/properties.hpp"
#include "core/saturation.hpp"
#include "core/twu.hpp"
#include "core/units.hpp"
#include "python/arguments.hpp"
#include "python/broadcast.hpp"
#include "python/checks.hpp"
#include "python/module.hpp"

namespace zelta::python {

using namespace pybind11::literals;

namespace {

using checks::kNotAbove0;
using checks::kNotAbove0K;
using checks::kNotFinite;

// The units of one estimate: T, Tb and P in t_unit and p_unit, the critical constants
// (given or estimated) by the module's rule.
struct Units : CallUnits {
  Units(const std::string& t_unit, const std::string& p_unit,
        const std::optional<std::string>& tc_unit, const std::optional<std::string>& pc_unit)
      : CallUnits(call_units(t_unit, p_unit, tc_unit, pc_unit)) {}
};

std::string word(TemperatureUnit u) { return std::string(unit_row(u).word); }
std::string word(PressureUnit u) { return std::string(unit_row(u).word); }

using checks::positive;
using checks::pressure_torr;
using checks::temperature_K;

const char* tsat_failure(const TsatResult& r) {
  return r.status == TsatResult::Status::above_999_pc
             ? "above 0.999 Pc of the reference, where no saturation temperature is sought"
             : "the reference's saturation temperature did not converge in 1001 steps";
}

// (Tr, om, poor_convergence as 0 or 1) of OMEGA.
Outcome omega_result(double Tr, double Pr, double* out) {
  const OmegaResult r = omega_solve(Tr, Pr);
  out[0] = Tr;
  out[1] = r.om;
  out[2] = r.poor_convergence || r.step_failed ? 1.0 : 0.0;
  return fine(0);
}

py::object omega_from_point(const py::object& T, const py::object& P, const py::object& Tc,
                            const py::object& Pc, const std::string& t_unit,
                            const std::string& p_unit, const std::optional<std::string>& tc_unit,
                            const std::optional<std::string>& pc_unit) {
  const Units u(t_unit, p_unit, tc_unit, pc_unit);
  return vectorise<4, 3>(
      {T, P, Tc, Pc},
      {{{"T", word(u.t)}, {"P", word(u.p)}, {"Tc", word(u.tc)}, {"Pc", word(u.pc)}}},
      [&](const double* v, double* out) {
        Outcome why;
        double Tc_K, Pc_torr, T_K, P_torr;
        if (!temperature_K(v[2], u.tc, 2, Tc_K, why) ||
            !positive(PUTOTR(u.pc, v[3]), 3, kNotAbove0, why) ||
            !temperature_K(v[0], u.t, 0, T_K, why))
          return why;
        Pc_torr = PUTOTR(u.pc, v[3]);
        // The screen's refusals: OMEGA needs 0 < Tr < 1 and 0 < Pr <= 1.
        if (T_K >= Tc_K)
          return fault(Verdict::invalid, 0,
                       T_K == Tc_K ? "equals Tc, where om has nothing to solve" : "exceeds Tc");
        if (!pressure_torr(v[1], u.p, 1, P_torr, why)) return why;
        if (P_torr > Pc_torr) return fault(Verdict::invalid, 1, "exceeds Pc");
        return omega_result(T_K / Tc_K, P_torr / Pc_torr, out);
      },
      "");
}

py::object omega_from_tb(const py::object& Tb, const py::object& Tc, const py::object& Pc,
                         const std::string& t_unit, const std::optional<std::string>& tc_unit,
                         const std::optional<std::string>& pc_unit) {
  const Units u(t_unit, "Pa", tc_unit, pc_unit);
  return vectorise<3, 3>(
      {Tb, Tc, Pc}, {{{"Tb", word(u.t)}, {"Tc", word(u.tc)}, {"Pc", word(u.pc)}}},
      [&](const double* v, double* out) {
        Outcome why;
        double Tc_K, Pc_torr, Tb_K;
        if (!temperature_K(v[1], u.tc, 1, Tc_K, why) ||
            !pressure_torr(v[2], u.pc, 2, Pc_torr, why) || !temperature_K(v[0], u.t, 0, Tb_K, why))
          return why;
        if (Tb_K >= Tc_K) return fault(Verdict::invalid, 0, "at or above Tc");
        return omega_result(Tb_K / Tc_K, ONE_ATM_TORR / Pc_torr, out);
      },
      "");
}

// (Tc [tc_unit], Pc [pc_unit], Pc [bar], rhoc [g/cm3], rhoc [kmol/m3], Mw [g/mol]).
py::object twu(const py::object& Tb, const py::object& Sg, const std::string& t_unit,
               const std::optional<std::string>& tc_unit,
               const std::optional<std::string>& pc_unit) {
  const Units u(t_unit, "Pa", tc_unit, pc_unit);
  return vectorise<2, 6>(
      {Tb, Sg}, {{{"Tb", word(u.t)}, {"Sg", ""}}},
      [&](const double* v, double* out) {
        Outcome why;
        double Tb_K;
        if (!temperature_K(v[0], u.t, 0, Tb_K, why)) return why;
        const double sg = v[1];
        if (!std::isfinite(sg)) return fault(Verdict::invalid, 1, kNotFinite);
        if (!(sg > 0)) return fault(Verdict::invalid, 1, "a specific gravity must be above 0");
        const std::optional<TwuEstimate> e = twu_estimate(Tb_K, sg);
        if (!e)
          return fault(Verdict::invalid, 0, "the Twu estimates are undefined there, at this Sg");
        out[0] = TKTOU(u.tc, e->Tc_K);
        out[1] = PTRTOU(u.pc, e->Pc_torr);
        out[2] = e->Pc_bar;
        out[3] = e->rhoc;
        out[4] = e->rhoc_molar;
        out[5] = e->Mw;
        return fine(0);
      },
      "");
}

// The boiling point at P [torr] from a reference whose saturation temperature at the VP
// point's pressure is Tref [K]; nothing, with why, where the screen would refuse it.
std::optional<BoilingPoint> scaled(const CriticalParameters& ref, double Tx, double Tref, double P,
                                   std::string& why) {
  const ReferenceBoilingPoint r = boiling_point_from_reference(ref, Tx, Tref, P);
  if (r.Tbref.status != TsatResult::Status::ok)
    why = tsat_failure(r.Tbref);
  else if (!r.b)
    why = "no boiling point can be estimated with this reference and VP point";
  return r.b;
}

// One estimate of the Mw screen: the reference mixed for `pair`, its temperatures at Px
// and at one atmosphere, the scaled boiling point.
std::optional<BoilingPoint> mw_estimate(ZeltaDat& dat, const AlkanePair& pair, double Tx, double Px,
                                        std::string& why) {
  const AlkaneMix mix = mix_alkane_records(dat, pair);
  switch (mix.status) {
    case AlkaneMix::Status::mixed: break;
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
    why = std::string("P: ") + tsat_failure(tref);
    return std::nullopt;
  }
  return scaled(mix.ref, Tx, tref.T, ONE_ATM_TORR, why);
}

// (CN1, Tb1 [K], tb1 [C], CN2 or None, Tb2 [K] or None, tb2 [C] or None, why2), each an
// array over the broadcast of Mw, T and P (NaN for None, why2 an object array) unless
// all three are scalars.
py::tuple tb_from_mw(const py::object& Mw, const py::object& T, const py::object& P,
                     const std::string& t_unit, const std::string& p_unit,
                     const std::optional<std::string>& path) {
  const Units u(t_unit, p_unit, std::nullopt, std::nullopt);
  const std::array<ArgName, 3> names = {{{"Mw", "g/mol"}, {"T", word(u.t)}, {"P", word(u.p)}}};
  const std::array<py::handle, 3> args = {Mw, T, P};
  Broadcast b(args.data(), names.data(), 3, 6);
  // The file is opened once, at the first element whose arguments pass, and read by the
  // calling thread with the interpreter held: ZeltaDat is read in order.
  std::optional<ZeltaDat> dat;
  std::vector<std::optional<std::string>> why_not(b.size());
  struct Refusal {
    bool found = false;
    Outcome why;
    std::array<double, 3> values{};
    std::string text;
  } refusal;
  const std::size_t first_out = 3 + (b.masked() ? 1 : 0);
  b.run(
      1,
      [&](std::size_t, const Chunk& c) {
        if (PyErr_CheckSignals() != 0) throw py::error_already_set();
        for (std::size_t j = 0; j < c.count; ++j) {
          const auto at = [&](std::size_t i) {
            return reinterpret_cast<double*>(c.data[i] + static_cast<py::ssize_t>(j) * c.stride[i]);
          };
          double* out[6];
          for (std::size_t k = 0; k < 6; ++k) {
            out[k] = at(first_out + k);
            *out[k] = NAN;
          }
          if (b.masked() && *reinterpret_cast<const bool*>(at(3))) continue;
          const std::array<double, 3> v = {*at(0), *at(1), *at(2)};
          Outcome why;
          double Tx, Px;
          const double mw = v[0];
          if (!std::isfinite(mw))
            why = fault(Verdict::invalid, 0, kNotFinite);
          else if (!(mw > 0))
            why = fault(Verdict::invalid, 0, "a molecular weight must be above 0");
          if (why.verdict == Verdict::ok && temperature_K(v[1], u.t, 1, Tx, why))
            pressure_torr(v[2], u.p, 2, Px, why);
          if (why.verdict != Verdict::ok) {
            refusal = {true, why, v, ""};
            return false;
          }
          if (!dat) dat.emplace(open_components(path.value_or("")));
          const AlkanePair iso_mw = bracket_carbon_number(iso_mw_carbon_number(mw));
          std::string text;
          const std::optional<BoilingPoint> b1 = mw_estimate(*dat, iso_mw, Tx, Px, text);
          if (!b1) {
            refusal = {true, {}, v, "the iso-Mw estimate: " + text};
            return false;
          }
          *out[0] = iso_mw.CN;
          *out[1] = b1->K;
          *out[2] = b1->C;
          const std::optional<double> boiler_cn = CNBOIL(b1->C);
          if (!boiler_cn) {
            why_not[c.first + j] = "no iso-boiler n-alkane boils at tb = " + shown(b1->C) + " C";
            continue;
          }
          const AlkanePair iso_boiler = bracket_carbon_number(*boiler_cn);
          *out[3] = iso_boiler.CN;
          const std::optional<BoilingPoint> b2 = mw_estimate(*dat, iso_boiler, Tx, Px, text);
          if (!b2) {
            why_not[c.first + j] = text;
            continue;
          }
          *out[4] = b2->K;
          *out[5] = b2->C;
        }
        return true;
      },
      false);
  if (refusal.found) {
    if (!refusal.text.empty()) throw py::value_error(refusal.text);
    raise_fault(refusal.why, names.data(), refusal.values.data());
  }
  const py::object none = py::none();
  if (b.all_scalar()) {
    py::tuple t(7);
    for (std::size_t k = 0; k < 6; ++k) {
      const double v = py::cast<double>(b.result(k));
      t[k] = std::isnan(v) && k >= 3 ? none : py::object(py::float_(v));
    }
    t[6] = why_not[0] ? py::object(py::str(*why_not[0])) : none;
    return t;
  }
  py::tuple t(7);
  for (std::size_t k = 0; k < 6; ++k) t[k] = b.result(k);
  py::list whys;
  for (const auto& w : why_not) whys.append(w ? py::object(py::str(*w)) : none);
  const py::object np = py::module_::import("numpy");
  t[6] = np.attr("array")(whys, "dtype"_a = "object")
             .attr("reshape")(py::array(b.result(0)).attr("shape"));
  return t;
}

// [(P in p_unit, Tb [K], Tb [R], tb [C], tb [F]), ...] at each pressure (one atmosphere
// when none is given), from the reference (Tc, Pc, om) and the VP point (T, P), each
// field an array over the broadcast of T, P, Tc, Pc and om unless all are scalars.
py::list boiling_points(const py::object& T, const py::object& P, const py::object& Tc,
                        const py::object& Pc, const py::object& om,
                        const std::optional<std::vector<double>>& pressures,
                        const std::string& t_unit, const std::string& p_unit,
                        const std::optional<std::string>& tc_unit,
                        const std::optional<std::string>& pc_unit) {
  const Units u(t_unit, p_unit, tc_unit, pc_unit);
  const double one_atm = PTRTOU(u.p, ONE_ATM_TORR);
  std::vector<double> wanted = pressures ? *pressures : std::vector<double>{one_atm};
  // With no pressure the arguments are still checked, as the screen checks the VP point.
  const bool check_only = wanted.empty();
  if (check_only) wanted.push_back(one_atm);
  py::list out;
  for (const double q : wanted) {
    const py::object row = vectorise<6, 4>(
        {T, P, Tc, Pc, om, py::float_(q)},
        {{{"T", word(u.t)},
          {"P", word(u.p)},
          {"Tc", word(u.tc)},
          {"Pc", word(u.pc)},
          {"om", ""},
          {"pressures", word(u.p)}}},
        [&](const double* v, double* o) {
          Outcome why;
          CriticalParameters ref;
          double Tx, Px;
          unsigned notes = 0;
          if (!temperature_K(v[2], u.tc, 2, ref.TC, why) ||
              !pressure_torr(v[3], u.pc, 3, ref.PC, why) ||
              !checks::acentric_factor(v[4], 4, notes, why) ||
              !temperature_K(v[0], u.t, 0, Tx, why) || !pressure_torr(v[1], u.p, 1, Px, why))
            return why;
          ref.OM = v[4];
          const TsatResult tref = saturation_temperature(ref, Px);
          if (tref.status != TsatResult::Status::ok)
            return fault(Verdict::invalid, 1, tsat_failure(tref));
          const double q = v[5];
          if (!std::isfinite(q) || !(q > 0))
            return fault(Verdict::invalid, 5, "a pressure must be a finite number above 0");
          const ReferenceBoilingPoint r =
              boiling_point_from_reference(ref, Tx, tref.T, PUTOTR(u.p, q));
          if (r.Tbref.status != TsatResult::Status::ok)
            return fault(Verdict::invalid, 5, tsat_failure(r.Tbref));
          if (!r.b)
            return fault(Verdict::invalid, 5,
                         "no boiling point can be estimated with this reference and VP point");
          o[0] = r.b->K;
          o[1] = r.b->R;
          o[2] = r.b->C;
          o[3] = r.b->F;
          return fine(0, notes);
        },
        "");
    if (check_only) break;
    const py::tuple fields = row;
    out.append(py::make_tuple(q, fields[0], fields[1], fields[2], fields[3]));
  }
  return out;
}

}  // namespace

void define_estimates(py::module_& m) {
  using namespace pybind11::literals;
  m.def("omega_from_point", &omega_from_point, "T"_a, "P"_a, "Tc"_a, "Pc"_a, py::kw_only(),
        "t_unit"_a = "K", "p_unit"_a = "Pa", "tc_unit"_a = py::none(), "pc_unit"_a = py::none());
  m.def("omega_from_tb", &omega_from_tb, "Tb"_a, "Tc"_a, "Pc"_a, py::kw_only(), "t_unit"_a = "K",
        "tc_unit"_a = py::none(), "pc_unit"_a = py::none());
  m.def("twu", &twu, "Tb"_a, "Sg"_a, py::kw_only(), "t_unit"_a = "K", "tc_unit"_a = py::none(),
        "pc_unit"_a = py::none());
  m.def("tb_from_mw", &tb_from_mw, "Mw"_a, "T"_a, "P"_a, py::kw_only(), "t_unit"_a = "K",
        "p_unit"_a = "Pa", "path"_a = py::none());
  m.def("boiling_points", &boiling_points, "T"_a, "P"_a, "Tc"_a, "Pc"_a, "om"_a,
        "pressures"_a = py::none(), py::kw_only(), "t_unit"_a = "K", "p_unit"_a = "Pa",
        "tc_unit"_a = py::none(), "pc_unit"_a = py::none());
}

}  // namespace zelta::python
