// The parameter estimates of the parameter-entry screens, with the numbers they show:
// om from a VP point or from Tb, Twu's critical properties from Tb and Sg, Tb from a
// molecular weight and a VP point, boiling points from a reference fluid.
#include <pybind11/stl.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "api/estimates.hpp"
#include "api/fluid.hpp"
#include "api/units.hpp"
#include "core/boiling.hpp"
#include "core/units.hpp"
#include "python/arguments.hpp"
#include "python/broadcast.hpp"
#include "python/errors.hpp"
#include "python/module.hpp"

namespace zelta::python {

using namespace pybind11::literals;

namespace {

// The units of one estimate: T, Tb and P in t_unit and p_unit, the critical constants
// (given or estimated) by the module's rule.
struct Units : CallUnits {
  Units(const std::string& t_unit, const std::string& p_unit,
        const std::optional<std::string>& tc_unit, const std::optional<std::string>& pc_unit)
      : CallUnits(call_units(t_unit, p_unit, tc_unit, pc_unit)) {}
};

std::string word(TemperatureUnit u) { return std::string(unit_row(u).word); }
std::string word(PressureUnit u) { return std::string(unit_row(u).word); }

// A value for the api's messages, written as Python writes it.
api::Given given(const ArgName& n, double v) { return {n.name, v, n.unit, &shown}; }

// The note of a given Pc [torr] below any fluid's critical pressure.
unsigned pc_notes(double Pc_torr) { return api::pc_is_plausible(Pc_torr) ? 0u : unsigned{kPcLow}; }

// (Tr, om, poor_convergence as 0 or 1) of the api's estimate, with the notes of its Pc
// and of the om it came to: an om no fluid has says the point or Tb is not this fluid's.
Outcome omega_result(const api::OmegaEstimate& e, double Pc_torr, double* out) {
  out[0] = e.Tr;
  out[1] = e.om;
  out[2] = e.poor_convergence ? 1.0 : 0.0;
  const bool om_outside = std::isfinite(e.om) && !api::om_is_plausible(e.om);
  return fine(0, pc_notes(Pc_torr) | (om_outside ? unsigned{kOmOutside} : 0u));
}

py::object omega_from_point(const py::object& T, const py::object& P, const py::object& Tc,
                            const py::object& Pc, const std::string& t_unit,
                            const std::string& p_unit, const std::optional<std::string>& tc_unit,
                            const std::optional<std::string>& pc_unit) {
  const Units u(t_unit, p_unit, tc_unit, pc_unit);
  const std::array<ArgName, 4> names = {
      {{"T", word(u.t)}, {"P", word(u.p)}, {"Tc", word(u.tc)}, {"Pc", word(u.pc)}}};
  return vectorise<4, 3>(
      {T, P, Tc, Pc}, names,
      [&](const double* v, double* out, bool) {
        const api::Given t = given(names[0], v[0]), p = given(names[1], v[1]);
        const double Tc_K = api::critical_temperature_K(given(names[2], v[2]), u.tc);
        const double Pc_torr = api::critical_pressure_torr(given(names[3], v[3]), u.pc);
        const double T_K = api::temperature_K(t, u.t);
        const double P_torr = api::pressure_torr(p, u.p);
        return omega_result(api::omega_from_point(T_K, P_torr, Tc_K, Pc_torr, t, p), Pc_torr, out);
      },
      "", NoteArgs{kNoArg, 3, 1});
}

py::object omega_from_tb(const py::object& Tb, const py::object& Tc, const py::object& Pc,
                         const std::string& t_unit, const std::optional<std::string>& tc_unit,
                         const std::optional<std::string>& pc_unit) {
  const Units u(t_unit, "Pa", tc_unit, pc_unit);
  const std::array<ArgName, 3> names = {
      {{"Tb", word(u.t)}, {"Tc", word(u.tc)}, {"Pc", word(u.pc)}}};
  return vectorise<3, 3>(
      {Tb, Tc, Pc}, names,
      [&](const double* v, double* out, bool) {
        const api::Given tb = given(names[0], v[0]);
        const double Tc_K = api::critical_temperature_K(given(names[1], v[1]), u.tc);
        const double Pc_torr = api::critical_pressure_torr(given(names[2], v[2]), u.pc);
        const double Tb_K = api::temperature_K(tb, u.t);
        return omega_result(api::omega_from_tb(Tb_K, Tc_K, Pc_torr, tb), Pc_torr, out);
      },
      "", NoteArgs{kNoArg, 2, 1});
}

// (Tc [tc_unit], Pc [pc_unit], Pc [bar], rhoc [g/cm3], rhoc [kmol/m3], Mw [g/mol]).
py::object twu(const py::object& Tb, const py::object& Sg, const std::string& t_unit,
               const std::optional<std::string>& tc_unit,
               const std::optional<std::string>& pc_unit) {
  const Units u(t_unit, "Pa", tc_unit, pc_unit);
  const std::array<ArgName, 2> names = {{{"Tb", word(u.t)}, {"Sg", ""}}};
  return vectorise<2, 6>(
      {Tb, Sg}, names,
      [&](const double* v, double* out, bool) {
        const api::Given tb = given(names[0], v[0]);
        const TwuEstimate e =
            api::twu(api::temperature_K(tb, u.t), v[1], tb, given(names[1], v[1]));
        out[0] = TKTOU(u.tc, e.Tc_K);
        out[1] = PTRTOU(u.pc, e.Pc_torr);
        out[2] = e.Pc_bar;
        out[3] = e.rhoc;
        out[4] = e.rhoc_molar;
        out[5] = e.Mw;
        return fine(0);
      },
      "");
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
  // calling thread with the interpreter held: ZeltaDat is read in order. The first
  // refusal ends the call.
  std::optional<ZeltaDat> dat;
  std::vector<std::optional<std::string>> why_not(b.size());
  const std::size_t first_out = 3 + (b.masked() ? 1 : 0);
  translated([&] {
    b.run(
        1,
        [&](std::size_t, const Chunk& c) {
          if (PyErr_CheckSignals() != 0) throw py::error_already_set();
          for (std::size_t j = 0; j < c.count; ++j) {
            const auto at = [&](std::size_t i) {
              return reinterpret_cast<double*>(c.data[i] +
                                               static_cast<py::ssize_t>(j) * c.stride[i]);
            };
            double* out[6];
            for (std::size_t k = 0; k < 6; ++k) {
              out[k] = at(first_out + k);
              *out[k] = NAN;
            }
            if (b.masked() && *reinterpret_cast<const bool*>(at(3))) continue;
            const double mw = api::molecular_weight(given(names[0], *at(0)));
            const double Tx = api::temperature_K(given(names[1], *at(1)), u.t);
            const double Px = api::pressure_torr(given(names[2], *at(2)), u.p);
            if (!dat) dat.emplace(open_components(path.value_or("")));
            const api::MwBoilingPoints e = api::tb_from_mw(*dat, mw, Tx, Px, &shown);
            *out[0] = e.iso_mw_cn;
            *out[1] = e.iso_mw.K;
            *out[2] = e.iso_mw.C;
            if (e.iso_boiler_cn) *out[3] = *e.iso_boiler_cn;
            if (e.iso_boiler) {
              *out[4] = e.iso_boiler->K;
              *out[5] = e.iso_boiler->C;
            } else {
              why_not[c.first + j] = e.why_no_iso_boiler;
            }
          }
          return true;
        },
        false);
  });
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
  const std::array<ArgName, 6> names = {{{"T", word(u.t)},
                                         {"P", word(u.p)},
                                         {"Tc", word(u.tc)},
                                         {"Pc", word(u.pc)},
                                         {"om", ""},
                                         {"pressures", word(u.p)}}};
  py::list out;
  bool first = true;
  for (const double q : wanted) {
    const py::object row = vectorise<6, 4>(
        {T, P, Tc, Pc, om, py::float_(q)}, names,
        [&](const double* v, double* o, bool) {
          CriticalParameters ref;
          ref.TC = api::critical_temperature_K(given(names[2], v[2]), u.tc);
          ref.PC = api::critical_pressure_torr(given(names[3], v[3]), u.pc);
          ref.OM = api::acentric_factor(given(names[4], v[4]));
          const api::Given p = given(names[1], v[1]);
          const double Tx = api::temperature_K(given(names[0], v[0]), u.t);
          const double Px = api::pressure_torr(p, u.p);
          const double q_torr = PUTOTR(u.p, v[5]);
          const api::Given q_given = given(names[5], v[5]);
          const std::vector<BoilingPoint> b =
              api::boiling_points(ref, Tx, Px, {&q_torr, 1}, p, {&q_given, 1});
          o[0] = b[0].K;
          o[1] = b[0].R;
          o[2] = b[0].C;
          o[3] = b[0].F;
          // The reference's notes once a call, with the first pressure.
          if (!first) return fine(0);
          return fine(
              0, (api::om_is_plausible(ref.OM) ? 0u : unsigned{kOmOutside}) | pc_notes(ref.PC));
        },
        "", NoteArgs{4, 3});
    first = false;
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
