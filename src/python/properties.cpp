// vapour_pressure, heat_of_vaporisation, zv_minus_zl and saturation_temperature over
// numpy arrays: the property functions of the core, element by element, with the
// conversions of the unit tables at either end.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/component.hpp"
#include "core/properties.hpp"
#include "core/saturation.hpp"
#include "core/units.hpp"
#include "python/arguments.hpp"
#include "python/module.hpp"

namespace zelta::python {
namespace {

constexpr const char* kNotFinite = "not a finite number";
constexpr const char* kNotAbove0K = "at or below 0 K";

// Tc and Pc in kelvin and torr from their units; the check of om. Sets the outcome of a
// refusal and returns false.
struct Parameters {
  TemperatureUnit tc_unit;
  PressureUnit pc_unit;

  bool tc(double tc, int arg, double& Tc_K, Outcome& why) const {
    if (!std::isfinite(tc)) return why = fault(Verdict::invalid, arg, kNotFinite), false;
    Tc_K = TUTOK(tc_unit, tc);
    if (!(Tc_K > 0)) return why = fault(Verdict::invalid, arg, kNotAbove0K), false;
    return true;
  }
  bool pc(double pc, int arg, double& Pc_torr, Outcome& why) const {
    if (!std::isfinite(pc)) return why = fault(Verdict::invalid, arg, kNotFinite), false;
    Pc_torr = PUTOTR(pc_unit, pc);
    if (!(Pc_torr > 0) || !std::isfinite(Pc_torr))
      return why = fault(Verdict::invalid, arg, "a critical pressure must be above 0"), false;
    return true;
  }
  static bool om(double om, int arg, Outcome& why) {
    if (!std::isfinite(om)) return why = fault(Verdict::invalid, arg, kNotFinite), false;
    return true;
  }
};

// T in kelvin, inside 0 < T < Tc: at or below 0 K is refused whatever the shape; NaN, or
// at or above Tc, is out of the correlation's range.
bool temperature(TemperatureUnit u, double t, int arg, double Tc_K, double& T_K, Outcome& why) {
  T_K = TUTOK(u, t);
  if (std::isnan(T_K))
    return why = fault(Verdict::out_of_range, arg, "not a number"), false;
  if (!(T_K > 0)) return why = fault(Verdict::invalid, arg, kNotAbove0K), false;
  if (T_K >= Tc_K)
    return why = fault(Verdict::out_of_range, arg, "at or above Tc, where the correlation ends"),
           false;
  return true;
}

std::string unit_word(TemperatureUnit u) { return std::string(unit_row(u).word); }
std::string unit_word(PressureUnit u) { return std::string(unit_row(u).word); }

struct UnitArgs {
  TemperatureUnit t, tc;
  PressureUnit p, pc;
};

UnitArgs units_of(const std::string& t_unit, const std::string& p_unit,
                  const std::optional<std::string>& tc_unit,
                  const std::optional<std::string>& pc_unit) {
  UnitArgs u{};
  u.t = temperature_unit_arg(t_unit, "t_unit");
  u.p = pressure_unit_arg(p_unit, "p_unit");
  u.tc = tc_unit ? temperature_unit_arg(*tc_unit, "tc_unit") : u.t;
  u.pc = pc_unit ? pressure_unit_arg(*pc_unit, "pc_unit") : u.p;
  return u;
}

// A property at (T, Tc, Pc, om): the arguments checked and in kelvin and torr, then
// `property` (CriticalParameters, T [K]) -> Outcome.
template <typename F>
py::object at_temperature(const py::object& T, const py::object& Tc, const py::object& Pc,
                          const py::object& om, const UnitArgs& u, const F& property,
                          const char* not_converged) {
  const Parameters par{u.tc, u.pc};
  return vectorise<4>(
      {T, Tc, Pc, om},
      {{{"T", unit_word(u.t)}, {"Tc", unit_word(u.tc)}, {"Pc", unit_word(u.pc)}, {"om", ""}}},
      [&](const double* v) {
        Outcome why;
        CriticalParameters p;
        double T_K;
        if (!par.tc(v[1], 1, p.TC, why) || !par.pc(v[2], 2, p.PC, why) ||
            !Parameters::om(v[3], 3, why) || !temperature(u.t, v[0], 0, p.TC, T_K, why))
          return why;
        p.OM = v[3];
        return property(p, T_K);
      },
      not_converged);
}

// A number given as a Python float or int; nothing for anything else.
std::optional<double> plain_number(const py::object& o) {
  if (PyFloat_CheckExact(o.ptr())) return PyFloat_AS_DOUBLE(o.ptr());
  if (PyLong_CheckExact(o.ptr())) {
    const double v = PyLong_AsDouble(o.ptr());
    if (v == -1.0 && PyErr_Occurred()) throw py::error_already_set();
    return v;
  }
  return std::nullopt;
}

// Vapour pressures of one fluid over an array of temperatures, the common case, through
// the core's array evaluation: the values of the element-by-element path, bit for bit.
py::object vapour_pressures_of_one_fluid(const FloatArray& t, const CriticalParameters& given,
                                         const UnitArgs& u) {
  const std::array<ArgName, 4> names = {
      {{"T", unit_word(u.t)}, {"Tc", unit_word(u.tc)}, {"Pc", unit_word(u.pc)}, {"om", ""}}};
  const Parameters par{u.tc, u.pc};
  CriticalParameters p;
  Outcome why;
  const double given_values[4] = {0, given.TC, given.PC, given.OM};
  if (!par.tc(given.TC, 1, p.TC, why) || !par.pc(given.PC, 2, p.PC, why) ||
      !Parameters::om(given.OM, 3, why))
    raise_fault(why, names.data(), given_values);
  p.OM = given.OM;
  const std::size_t total = static_cast<std::size_t>(t.size());
  std::vector<py::ssize_t> shape(t.shape(), t.shape() + t.ndim());
  FloatArray out(shape);
  const double* in = t.data();
  double* o = out.mutable_data();
  struct Refusal {
    bool found = false;
    Outcome why;
    double value = 0;
  };
  std::vector<Refusal> refused(worker_count(total));
  share(total, refused.size(), [&](std::size_t begin, std::size_t end, std::size_t k) {
    const std::size_t at =
        vapour_pressures_in_units(p, u.t, u.p, end - begin, in + begin, o + begin);
    if (at < end - begin) {
      Outcome r;
      double T_K;
      temperature(u.t, in[begin + at], 0, p.TC, T_K, r);
      refused[k] = {true, r, in[begin + at]};
    }
  });
  for (const Refusal& r : refused) {
    if (!r.found) continue;
    const double values[4] = {r.value, given.TC, given.PC, given.OM};
    raise_fault(r.why, names.data(), values);
  }
  return out;
}

py::object vapour_pressure_py(const py::object& T, const py::object& Tc, const py::object& Pc,
                              const py::object& om, const std::string& t_unit,
                              const std::string& p_unit, const std::optional<std::string>& tc_unit,
                              const std::optional<std::string>& pc_unit) {
  const UnitArgs u = units_of(t_unit, p_unit, tc_unit, pc_unit);
  if (py::isinstance<py::array>(T)) {
    const auto tc = plain_number(Tc), pc = plain_number(Pc), w = plain_number(om);
    if (tc && pc && w) {
      const FloatArray t = float_array_arg(T, "T");
      if (t.ndim() > 0) return vapour_pressures_of_one_fluid(t, {*tc, *pc, *w}, u);
    }
  }
  return at_temperature(
      T, Tc, Pc, om, u,
      [&](const CriticalParameters& p, double T_K) {
        return fine(PTRTOU(u.p, vapour_pressure(p, T_K)));
      },
      "");
}

py::object heat_of_vaporisation_py(const py::object& T, const py::object& Tc, const py::object& om, const py::object& Mw,
                                   const std::string& t_unit, const std::string& hv_unit,
                                   const std::optional<std::string>& tc_unit) {
  const TemperatureUnit tu = temperature_unit_arg(t_unit, "t_unit");
  const TemperatureUnit tcu = tc_unit ? temperature_unit_arg(*tc_unit, "tc_unit") : tu;
  const HvUnit hu = hv_unit_arg(hv_unit, "hv_unit");
  const bool molar = hv_is_molar(hu);
  const bool no_mw = Mw.is_none();
  if (no_mw && !molar)
    throw py::value_error("hv_unit='" + hv_unit +
                          "' is per mass: give the molecular weight as Mw= [g/mol], or take "
                          "a molar unit");
  const py::object mw = no_mw ? py::object(py::float_(1.0)) : py::reinterpret_borrow<py::object>(Mw);
  const Parameters par{tcu, PressureUnit::torr};
  return vectorise<4>(
      {T, Tc, om, mw},
      {{{"T", unit_word(tu)}, {"Tc", unit_word(tcu)}, {"om", ""}, {"Mw", "g/mol"}}},
      [&](const double* v) {
        Outcome why;
        CriticalParameters p;
        double T_K;
        if (!par.tc(v[1], 1, p.TC, why) || !Parameters::om(v[2], 2, why)) return why;
        if (!no_mw && !(std::isfinite(v[3]) && v[3] > 0))
          return fault(Verdict::invalid, 3, "a molecular weight must be a finite number above 0");
        if (!temperature(tu, v[0], 0, p.TC, T_K, why)) return why;
        p.OM = v[2];
        return fine(hv_to_unit(hu, v[3], heat_of_vaporisation(p, T_K)));
      },
      "");
}

py::object zv_minus_zl_py(const py::object& T, const py::object& Tc, const py::object& Pc,
                          const py::object& om, const std::string& t_unit,
                          const std::string& p_unit, const std::optional<std::string>& tc_unit,
                          const std::optional<std::string>& pc_unit) {
  return at_temperature(
      T, Tc, Pc, om, units_of(t_unit, p_unit, tc_unit, pc_unit),
      [](const CriticalParameters& p, double T_K) {
        const std::optional<double> z = zv_minus_zl(p, T_K);
        return z ? fine(*z) : fault(Verdict::no_convergence, 0, "");
      },
      "the slope of ln P is zero (dydz=0), so Zv-Zl is undefined");
}

py::object saturation_temperature_py(const py::object& P, const py::object& Tc, const py::object& Pc, const py::object& om,
                                     const std::string& t_unit, const std::string& p_unit,
                                     const std::optional<std::string>& tc_unit,
                                     const std::optional<std::string>& pc_unit) {
  const UnitArgs u = units_of(t_unit, p_unit, tc_unit, pc_unit);
  const Parameters par{u.tc, u.pc};
  return vectorise<4>(
      {P, Tc, Pc, om},
      {{{"P", unit_word(u.p)}, {"Tc", unit_word(u.tc)}, {"Pc", unit_word(u.pc)}, {"om", ""}}},
      [&](const double* v) {
        Outcome why;
        CriticalParameters p;
        if (!par.tc(v[1], 1, p.TC, why) || !par.pc(v[2], 2, p.PC, why) ||
            !Parameters::om(v[3], 3, why))
          return why;
        p.OM = v[3];
        const double P_torr = PUTOTR(u.p, v[0]);
        if (std::isnan(P_torr)) return fault(Verdict::out_of_range, 0, "not a number");
        if (!(P_torr > 0)) return fault(Verdict::invalid, 0, "a pressure must be above 0");
        const TsatResult r = saturation_temperature(p, P_torr);
        switch (r.status) {
          case TsatResult::Status::ok:
            return fine(TKTOU(u.t, r.T));
          case TsatResult::Status::above_999_pc:
            return fault(Verdict::out_of_range, 0,
                         "above 0.999 Pc, where the saturation temperature is not sought");
          case TsatResult::Status::no_convergence:
            break;
        }
        return fault(Verdict::no_convergence, 0, "");
      },
      "the saturation temperature did not converge in 1001 steps");
}

py::object convert_temperature_py(const py::object& t, const std::string& from, const std::string& to) {
  const TemperatureUnit a = temperature_unit_arg(from, "from_unit");
  const TemperatureUnit b = temperature_unit_arg(to, "to_unit");
  return vectorise<1>({t}, {{{"t", unit_word(a)}}},
                      [&](const double* v) { return fine(TKTOU(b, TUTOK(a, v[0]))); }, "");
}

py::object convert_pressure_py(const py::object& p, const std::string& from, const std::string& to) {
  const PressureUnit a = pressure_unit_arg(from, "from_unit");
  const PressureUnit b = pressure_unit_arg(to, "to_unit");
  return vectorise<1>({p}, {{{"p", unit_word(a)}}},
                      [&](const double* v) { return fine(PTRTOU(b, PUTOTR(a, v[0]))); }, "");
}

template <typename Row, std::size_t N>
py::tuple words_of(const std::array<Row, N>& table) {
  py::list out;
  for (const Row& r : table) out.append(std::string(r.word));
  return py::tuple(out);
}

constexpr const char* kUnitsDoc = R"(
Units by keyword, the program's short names: t_unit "K" (default), "C", "F", "R";
p_unit "Pa" (default), "torr", "bar", "atm", "kPa", "psia". tc_unit and pc_unit, when
given, are the units of Tc and Pc instead of t_unit and p_unit. With t_unit="K" and
p_unit="torr" the values are the program's own to the last bit.

Scalars give a float; arrays broadcast against each other and give a float64 array.
Raises ValueError (naming the argument and its value) for a temperature or Tc at or below
0 K, a Pc at or below 0, a parameter that is not finite, or an unknown unit; TypeError for
an argument that is not a number or an array of numbers. Where a temperature lies at or
above Tc an array gives NaN there, and a scalar call raises ValueError.)";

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
  m.def("vapour_pressure", &vapour_pressure_py, "T"_a, "Tc"_a, "Pc"_a, "om"_a, py::kw_only(),
        "t_unit"_a = "K", "p_unit"_a = "Pa", "tc_unit"_a = py::none(), "pc_unit"_a = py::none(),
        (std::string(R"(The saturated vapour pressure [Pa] at the temperature T [K] of the fluid with critical
temperature Tc [K], critical pressure Pc [Pa] and acentric factor om.
)") + kUnitsDoc).c_str());
  m.def("heat_of_vaporisation", &heat_of_vaporisation_py, "T"_a, "Tc"_a, "om"_a,
        "Mw"_a = py::none(), py::kw_only(), "t_unit"_a = "K", "hv_unit"_a = "J/mol",
        "tc_unit"_a = py::none(),
        R"(The heat of vaporisation [J/mol] at the temperature T [K] of the fluid with critical
temperature Tc [K] and acentric factor om.

hv_unit: "J/mol" (default), "kJ/mol", "kcal/mol", "cal/mol", "BTU/mol", or one per mass,
"kJ/g", "J/g", "cal/g", "kcal/lbm", "BTU/lbm", "BTU/kg", "BTU/g", which needs the molecular
weight Mw [g/mol] (a number or an array that broadcasts). t_unit and tc_unit as for
vapour_pressure. With t_unit="K" and hv_unit="kJ/mol" the values are the program's own to
the last bit. Raises ValueError for a mass unit without Mw, an Mw at or below 0, and as
vapour_pressure does; NaN in an array where T is at or above Tc.)");
  m.def("zv_minus_zl", &zv_minus_zl_py, "T"_a, "Tc"_a, "Pc"_a, "om"_a, py::kw_only(),
        "t_unit"_a = "K", "p_unit"_a = "Pa", "tc_unit"_a = py::none(), "pc_unit"_a = py::none(),
        (std::string(R"(Zv-Zl [-], the difference of the compressibility factors of saturated vapour and liquid at
the temperature T [K], from the Clapeyron equation with the slope of the vapour-pressure
correlation and its heat of vaporisation. Tc [K], Pc [Pa], om as for vapour_pressure.
)") + kUnitsDoc).c_str());
  m.def("saturation_temperature", &saturation_temperature_py, "P"_a, "Tc"_a, "Pc"_a, "om"_a,
        py::kw_only(), "t_unit"_a = "K", "p_unit"_a = "Pa", "tc_unit"_a = py::none(),
        "pc_unit"_a = py::none(),
        R"(The temperature [K] at which the fluid's vapour pressure is P [Pa], by the program's
Newton iteration. Tc [K], Pc [Pa], om and the unit keywords as for vapour_pressure; the
result is in t_unit.

A pressure above 0.999 Pc has no saturation temperature here: NaN in an array, ValueError
for a scalar. A pressure at or below 0 is a ValueError. An iteration that does not
converge gives NaN with a RuntimeWarning.)");
}

}  // namespace zelta::python
