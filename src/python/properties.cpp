// vapour_pressure, heat_of_vaporisation, zv_minus_zl and saturation_temperature over
// numpy arrays: the property functions of the core, element by element, with the
// conversions of the unit tables at either end.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "api/units.hpp"
#include "core/component.hpp"
#include "core/properties.hpp"
#include "core/saturation.hpp"
#include "core/units.hpp"
#include "python/arguments.hpp"
#include "python/broadcast.hpp"
#include "python/checks.hpp"
#include "python/module.hpp"

namespace zelta::python {
namespace {

using checks::acentric_factor;
using checks::critical_pressure;
using checks::critical_temperature;
using checks::temperature;

std::string unit_word(TemperatureUnit u) { return std::string(unit_row(u).word); }
std::string unit_word(PressureUnit u) { return std::string(unit_row(u).word); }

using UnitArgs = CallUnits;
constexpr auto units_of = call_units;

// The melting point [K] given as Tm= [tc_unit], NaN for none.
double melting_point_K(const py::object& Tm, TemperatureUnit tc_unit) {
  if (Tm.is_none()) return NAN;
  const double tm = number_arg(Tm, "Tm");
  if (!std::isfinite(tm))
    throw py::value_error("Tm = " + shown(tm) + " " + unit_word(tc_unit) + ": " +
                          checks::kNotFinite);
  return TUTOK(tc_unit, tm);
}

// A property at (T, Tc, Pc, om): the arguments checked and in kelvin and torr, then
// `property` (CriticalParameters, T [K]) -> Outcome.
template <typename F>
py::object at_temperature(const py::object& T, const py::object& Tc, const py::object& Pc,
                          const py::object& om, const UnitArgs& u, double Tm_K, const F& property,
                          const char* not_converged) {
  return vectorise<4>(
      {T, Tc, Pc, om},
      {{{"T", unit_word(u.t)}, {"Tc", unit_word(u.tc)}, {"Pc", unit_word(u.pc)}, {"om", ""}}},
      [&](const double* v, double* out) {
        Outcome why;
        CriticalParameters p;
        double T_K;
        unsigned notes = 0;
        if (!critical_temperature(u.tc, v[1], 1, p.TC, why) ||
            !critical_pressure(u.pc, v[2], 2, p.PC, why) || !acentric_factor(v[3], 3, notes, why) ||
            !temperature(u.t, v[0], 0, p.TC, T_K, why))
          return why;
        p.OM = v[3];
        Outcome r = property(p, T_K);
        r.notes |= notes | checks::melting(Tm_K, T_K);
        out[0] = r.value;
        return r;
      },
      not_converged);
}

bool plain_number(const py::object& o) { return is_number(o.ptr()); }

// Vapour pressures of one fluid over an array of temperatures, the common case, through
// the core's array evaluation: the values of the element-by-element path, bit for bit.
// Nothing when T is a scalar after all.
std::optional<py::object> vapour_pressures_of_one_fluid(const py::object& T,
                                                        const CriticalParameters& given,
                                                        const UnitArgs& u, double Tm_K) {
  const std::array<ArgName, 4> names = {
      {{"T", unit_word(u.t)}, {"Tc", unit_word(u.tc)}, {"Pc", unit_word(u.pc)}, {"om", ""}}};
  const py::handle arg = T;
  Broadcast b(&arg, names.data(), 1, 1);
  if (b.all_scalar()) return std::nullopt;
  CriticalParameters p;
  Outcome why;
  unsigned notes = 0;
  const double given_values[4] = {0, given.TC, given.PC, given.OM};
  if (!critical_temperature(u.tc, given.TC, 1, p.TC, why) ||
      !critical_pressure(u.pc, given.PC, 2, p.PC, why) || !acentric_factor(given.OM, 3, notes, why))
    raise_fault(why, names.data(), given_values);
  p.OM = given.OM;
  struct Stretch {
    bool refused = false;
    Outcome why;
    double value = 0;
    std::size_t below_melting = 0;
  };
  std::vector<Stretch> stretches(worker_count(b.size()));
  const bool masked = b.masked();
  b.run(stretches.size(), [&](std::size_t k, const Chunk& c) {
    Stretch& st = stretches[k];
    const std::size_t out = masked ? 2 : 1;
    // The core's kernel over a stretch of contiguous values, T in t_unit, P in p_unit:
    // false, with the refusal, at a T at or below 0 K.
    auto kernel = [&](std::size_t n, const double* t, double* P) {
      const std::size_t at = vapour_pressures_in_units(p, u.t, u.p, n, t, P);
      if (!std::isnan(Tm_K))
        for (std::size_t i = 0; i < std::min(at, n); ++i) {
          const double T_K = TUTOK(u.t, t[i]);
          if (T_K < p.TC && checks::melting(Tm_K, T_K)) ++st.below_melting;
        }
      if (at == n) return true;
      Outcome r;
      double T_K;
      temperature(u.t, t[at], 0, p.TC, T_K, r);
      st = {true, r, t[at], st.below_melting};
      return false;
    };
    constexpr auto kDouble = static_cast<py::ssize_t>(sizeof(double));
    if (!masked && c.stride[0] == kDouble && c.stride[out] == kDouble)
      return kernel(c.count, reinterpret_cast<const double*>(c.data[0]),
                    reinterpret_cast<double*>(c.data[out]));
    // Strided or masked: through a block of contiguous values, a masked one as NaN (whose
    // pressure is NaN, never read).
    constexpr std::size_t kBlock = 256;
    double t[kBlock], P[kBlock];
    for (std::size_t start = 0; start < c.count; start += kBlock) {
      const std::size_t n = std::min(kBlock, c.count - start);
      for (std::size_t i = 0; i < n; ++i) {
        const auto j = static_cast<py::ssize_t>(start + i);
        const bool hidden = masked && *reinterpret_cast<const bool*>(c.data[1] + j * c.stride[1]);
        t[i] = hidden ? NAN : *reinterpret_cast<const double*>(c.data[0] + j * c.stride[0]);
      }
      const bool fine = kernel(n, t, P);
      for (std::size_t i = 0; i < n; ++i)
        *reinterpret_cast<double*>(c.data[out] +
                                   static_cast<py::ssize_t>(start + i) * c.stride[out]) = P[i];
      if (!fine) return false;
    }
    return true;
  });
  std::array<std::size_t, kNoteKinds> counts{};
  for (const Stretch& st : stretches) {
    if (st.refused) {
      const double values[4] = {st.value, given.TC, given.PC, given.OM};
      raise_fault(st.why, names.data(), values);
    }
    counts[1] += st.below_melting;
  }
  if (notes & kOmOutside) counts[0] = 1;
  warn_notes(counts);
  return b.result(0);
}

py::object vapour_pressure_py(const py::object& T, const py::object& Tc, const py::object& Pc,
                              const py::object& om, const std::string& t_unit,
                              const std::string& p_unit, const std::optional<std::string>& tc_unit,
                              const std::optional<std::string>& pc_unit, const py::object& Tm) {
  const UnitArgs u = units_of(t_unit, p_unit, tc_unit, pc_unit);
  const double Tm_K = melting_point_K(Tm, u.tc);
  if (!plain_number(T) && plain_number(Tc) && plain_number(Pc) && plain_number(om)) {
    const CriticalParameters given{number_arg(Tc, "Tc"), number_arg(Pc, "Pc"),
                                   number_arg(om, "om")};
    if (auto out = vapour_pressures_of_one_fluid(T, given, u, Tm_K)) return *out;
  }
  return at_temperature(
      T, Tc, Pc, om, u, Tm_K,
      [&](const CriticalParameters& p, double T_K) {
        return fine(PTRTOU(u.p, vapour_pressure(p, T_K)));
      },
      "");
}

py::object heat_of_vaporisation_py(const py::object& T, const py::object& Tc, const py::object& om,
                                   const py::args& more, const py::object& Mw,
                                   const std::string& t_unit, const std::string& hv_unit,
                                   const std::optional<std::string>& tc_unit,
                                   const py::object& Tm) {
  if (!more.empty())
    throw py::type_error(
        "heat_of_vaporisation() takes T, Tc and om by position, " +
        std::to_string(3 + more.size()) +
        " were given: the molecular weight is keyword-only, Mw= [g/mol], and there is no Pc "
        "(a call like vapour_pressure(T, Tc, Pc, om) would read Pc as om)");
  const TemperatureUnit tu = temperature_unit_arg(t_unit, "t_unit");
  const TemperatureUnit tcu =
      tc_unit ? temperature_unit_arg(*tc_unit, "tc_unit") : api::kCriticalTemperatureUnit;
  const HvUnit hu = hv_unit_arg(hv_unit, "hv_unit");
  const double Tm_K = melting_point_K(Tm, tcu);
  const bool molar = hv_is_molar(hu);
  const bool no_mw = Mw.is_none();
  if (no_mw && !molar)
    throw py::value_error("hv_unit = '" + hv_unit +
                          "': a unit per mass; give the molecular weight as Mw= [g/mol], or "
                          "take a molar unit");
  const py::object mw = no_mw ? py::object(py::float_(1.0)) : Mw;
  return vectorise<4>(
      {T, Tc, om, mw},
      {{{"T", unit_word(tu)}, {"Tc", unit_word(tcu)}, {"om", ""}, {"Mw", "g/mol"}}},
      [&](const double* v, double* out) {
        Outcome why;
        CriticalParameters p;
        double T_K;
        unsigned notes = 0;
        if (!critical_temperature(tcu, v[1], 1, p.TC, why) || !acentric_factor(v[2], 2, notes, why))
          return why;
        if (!no_mw && !(std::isfinite(v[3]) && v[3] > 0))
          return fault(Verdict::invalid, 3, "a molecular weight must be a finite number above 0");
        if (!temperature(tu, v[0], 0, p.TC, T_K, why)) return why;
        p.OM = v[2];
        out[0] = hv_to_unit(hu, v[3], heat_of_vaporisation(p, T_K));
        return fine(out[0], notes | checks::melting(Tm_K, T_K));
      },
      "");
}

py::object zv_minus_zl_py(const py::object& T, const py::object& Tc, const py::object& Pc,
                          const py::object& om, const std::string& t_unit,
                          const std::string& p_unit, const std::optional<std::string>& tc_unit,
                          const std::optional<std::string>& pc_unit, const py::object& Tm) {
  const UnitArgs u = units_of(t_unit, p_unit, tc_unit, pc_unit);
  return at_temperature(
      T, Tc, Pc, om, u, melting_point_K(Tm, u.tc),
      [](const CriticalParameters& p, double T_K) {
        const std::optional<double> z = zv_minus_zl(p, T_K);
        return z ? fine(*z) : fault(Verdict::no_convergence, 0, "");
      },
      "the slope of ln P is zero (dydz=0), so Zv-Zl is undefined");
}

py::object saturation_temperature_py(const py::object& P, const py::object& Tc,
                                     const py::object& Pc, const py::object& om,
                                     const std::string& t_unit, const std::string& p_unit,
                                     const std::optional<std::string>& tc_unit,
                                     const std::optional<std::string>& pc_unit,
                                     const py::object& Tm) {
  const UnitArgs u = units_of(t_unit, p_unit, tc_unit, pc_unit);
  const double Tm_K = melting_point_K(Tm, u.tc);
  return vectorise<4>(
      {P, Tc, Pc, om},
      {{{"P", unit_word(u.p)}, {"Tc", unit_word(u.tc)}, {"Pc", unit_word(u.pc)}, {"om", ""}}},
      [&](const double* v, double* out) {
        Outcome why;
        CriticalParameters p;
        unsigned notes = 0;
        if (!critical_temperature(u.tc, v[1], 1, p.TC, why) ||
            !critical_pressure(u.pc, v[2], 2, p.PC, why) || !acentric_factor(v[3], 3, notes, why))
          return why;
        p.OM = v[3];
        const double P_torr = PUTOTR(u.p, v[0]);
        if (std::isnan(P_torr)) return fault(Verdict::out_of_range, 0, "not a number");
        if (!(P_torr > 0)) return fault(Verdict::invalid, 0, checks::kNotAbove0);
        const TsatResult r = saturation_temperature(p, P_torr);
        switch (r.status) {
          case TsatResult::Status::ok:
            out[0] = TKTOU(u.t, r.T);
            return fine(out[0], notes | checks::melting(Tm_K, r.T));
          case TsatResult::Status::above_999_pc:
            return fault(Verdict::out_of_range, 0,
                         "above 0.999 Pc, where the saturation temperature is not sought");
          case TsatResult::Status::no_convergence: break;
        }
        return fault(Verdict::no_convergence, 0, "");
      },
      "the saturation temperature did not converge in 1001 steps");
}

py::object convert_temperature_py(const py::object& t, const std::string& from,
                                  const std::string& to) {
  const TemperatureUnit a = temperature_unit_arg(from, "from_unit");
  const TemperatureUnit b = temperature_unit_arg(to, "to_unit");
  return vectorise<1>(
      {t}, {{{"t", unit_word(a)}}},
      [&](const double* v, double* out) {
        out[0] = TKTOU(b, TUTOK(a, v[0]));
        return fine(out[0]);
      },
      "");
}

py::object convert_pressure_py(const py::object& p, const std::string& from,
                               const std::string& to) {
  const PressureUnit a = pressure_unit_arg(from, "from_unit");
  const PressureUnit b = pressure_unit_arg(to, "to_unit");
  return vectorise<1>(
      {p}, {{{"p", unit_word(a)}}},
      [&](const double* v, double* out) {
        out[0] = PTRTOU(b, PUTOTR(a, v[0]));
        return fine(out[0]);
      },
      "");
}

template <typename Row, std::size_t N>
py::tuple words_of(const std::array<Row, N>& table) {
  py::list out;
  for (const Row& r : table) out.append(std::string(r.word));
  return py::tuple(out);
}

constexpr const char* kUnitsDoc = R"(
Units by keyword, the program's short names, letter case aside: t_unit "K" (default),
"C", "F", "R" for T; p_unit "Pa" (default), "torr", "bar", "atm", "kPa", "psia" for P.
The critical constants do not follow them: Tc is in K and Pc in Pa whatever t_unit and
p_unit say, unless tc_unit= and pc_unit= name their own units. With t_unit="K",
p_unit="torr" and pc_unit="torr" the values are the program's own to the last bit.

Anything numpy reads is taken (numbers, numpy scalars, lists, arrays, pandas Series);
arguments broadcast against each other as numpy's functions do. Scalars give a float,
anything else a float64 array of the broadcast shape (a Series on the index of a Series
given; masked where a masked array is masked). Raises ValueError (naming the argument and
its value) for a temperature or Tc at or below 0 K, a Pc at or below 0, a parameter that
is not finite, or an unknown unit; TypeError for an argument that is not a number or an
array of numbers. Where a temperature lies at or above Tc an array gives NaN there, and a
scalar call raises ValueError. RuntimeWarning for om outside -0.5 to 2.5 and for T below
the melting point Tm= [tc_unit, default K] when one is given.)";

}  // namespace

void define_properties(py::module_& m) {
  using namespace pybind11::literals;
  py::dict units;
  units["temperature"] = words_of(TEMPERATURE_UNITS);
  units["pressure"] = words_of(PRESSURE_UNITS);
  units["hv"] = words_of(HV_UNITS);
  py::list molar;
  for (const auto& r : HV_UNITS)
    if (r.basis == HvBasis::molar) molar.append(std::string(r.word));
  units["hv_molar"] = py::tuple(molar);
  m.attr("UNITS") = units;
  m.def("convert_temperature", &convert_temperature_py, "t"_a, "from_unit"_a, "to_unit"_a,
        R"(A temperature (a number or an array) from one unit to another, "C", "K", "F" or "R", by
way of kelvin as the program converts.)");
  m.def("convert_pressure", &convert_pressure_py, "p"_a, "from_unit"_a, "to_unit"_a,
        R"(A pressure (a number or an array) from one unit to another, "torr", "bar", "atm", "kPa",
"Pa" or "psia", by way of torr as the program converts.)");
  m.def(
      "vapour_pressure", &vapour_pressure_py, "T"_a, "Tc"_a, "Pc"_a, "om"_a, py::kw_only(),
      "t_unit"_a = "K", "p_unit"_a = "Pa", "tc_unit"_a = py::none(), "pc_unit"_a = py::none(),
      "Tm"_a = py::none(),
      (std::string(
           R"(The saturated vapour pressure [p_unit, default Pa] at the temperature T [t_unit, default K]
of the fluid with critical temperature Tc [K], critical pressure Pc [Pa] and acentric
factor om.
)") + kUnitsDoc)
          .c_str());
  m.def(
      "heat_of_vaporisation", &heat_of_vaporisation_py, "T"_a, "Tc"_a, "om"_a, "Mw"_a = py::none(),
      "t_unit"_a = "K", "hv_unit"_a = "J/mol", "tc_unit"_a = py::none(), "Tm"_a = py::none(),
      R"(The heat of vaporisation [hv_unit, default J/mol] at the temperature T [t_unit, default K]
of the fluid with critical temperature Tc [K, or tc_unit] and acentric factor om. It takes
no Pc: T, Tc and om are its only positional arguments, and Mw is keyword-only.

hv_unit: "J/mol" (default), "kJ/mol", "kcal/mol", "cal/mol", "BTU/mol", or one per mass,
"kJ/g", "J/g", "cal/g", "kcal/lbm", "BTU/lbm", "BTU/kg", "BTU/g", which needs the molecular
weight Mw= [g/mol] (a number or an array that broadcasts). t_unit, tc_unit and Tm as for
vapour_pressure. With t_unit="K" and hv_unit="kJ/mol" the values are the program's own to
the last bit. Raises TypeError for a fourth positional argument, ValueError for a mass
unit without Mw, an Mw at or below 0, and as vapour_pressure does; NaN in an array where T
is at or above Tc.)");
  m.def(
      "zv_minus_zl", &zv_minus_zl_py, "T"_a, "Tc"_a, "Pc"_a, "om"_a, py::kw_only(),
      "t_unit"_a = "K", "p_unit"_a = "Pa", "tc_unit"_a = py::none(), "pc_unit"_a = py::none(),
      "Tm"_a = py::none(),
      (std::string(
           R"(Zv-Zl [-], the difference of the compressibility factors of saturated vapour and liquid at
the temperature T [t_unit, default K], from the Clapeyron equation with the slope of the
vapour-pressure correlation and its heat of vaporisation. Tc [K], Pc [Pa], om as for
vapour_pressure.
)") + kUnitsDoc)
          .c_str());
  m.def("saturation_temperature", &saturation_temperature_py, "P"_a, "Tc"_a, "Pc"_a, "om"_a,
        py::kw_only(), "t_unit"_a = "K", "p_unit"_a = "Pa", "tc_unit"_a = py::none(),
        "pc_unit"_a = py::none(), "Tm"_a = py::none(),
        R"(The temperature [t_unit, default K] at which the fluid's vapour pressure is P [p_unit,
default Pa], by the program's Newton iteration. Tc [K], Pc [Pa], om, Tm and the unit
keywords as for vapour_pressure.

A pressure above 0.999 Pc has no saturation temperature here: NaN in an array, ValueError
for a scalar. A pressure at or below 0 is a ValueError. An iteration that does not
converge gives NaN with a RuntimeWarning.)");
}

}  // namespace zelta::python
