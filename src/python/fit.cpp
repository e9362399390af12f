// The fit of (Pc, om) to VP data: a grid of Tc as the optimisation screen runs it, and
// one fit with its points, through the api's fit; rows and results go to Python as
// dicts keyed by field name.
#include <pybind11/stl.h>

#include <charconv>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "api/error.hpp"
#include "api/fit.hpp"
#include "api/units.hpp"
#include "core/fit.hpp"
#include "core/fit_result.hpp"
#include "core/units.hpp"
#include "python/arguments.hpp"
#include "python/module.hpp"
#include "reports/fit_report.hpp"

namespace zelta::python {
namespace {

// A double as Python's repr mostly writes it, without the interpreter: a refusal may be
// worded while the fit runs with the interpreter released.
std::string repr_like(double v) {
  if (std::isnan(v)) return "nan";
  if (std::isinf(v)) return v > 0 ? "inf" : "-inf";
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, v).ptr;
  std::string s(text, end);
  if (s.find_first_of(".en") == std::string::npos) s += ".0";
  return s;
}

const api::FitNames kNames{"tc",     "step",    "count", "final_tc",
                           "set_id", "tc_unit", false,   &repr_like};

[[noreturn]] void raise(const api::Error& e) {
  switch (e.kind()) {
    case api::ErrorKind::out_of_memory: throw std::bad_alloc();
    case api::ErrorKind::internal: throw std::runtime_error(e.what());
    default: throw py::value_error(e.what());
  }
}

// The points as the program stores them, checked on the way in; no bound on how many.
std::unique_ptr<FitPoints> points_of(const py::object& T, const py::object& P,
                                     const py::object& set_id) {
  const FloatArray t = float_array_arg(T, "T");
  const FloatArray p = float_array_arg(P, "P");
  if (t.ndim() != 1) throw py::value_error("T must be one-dimensional");
  if (p.ndim() != 1) throw py::value_error("P must be one-dimensional");
  const py::ssize_t m = t.shape(0);
  if (p.shape(0) != m)
    throw py::value_error("T holds " + std::to_string(m) + " values and P " +
                          std::to_string(p.shape(0)) + "; they go in pairs");
  std::vector<std::int32_t> ids(static_cast<std::size_t>(m), 1);
  if (!set_id.is_none()) {
    py::array a = py::isinstance<py::array>(set_id)
                      ? py::reinterpret_borrow<py::array>(set_id)
                      : py::array(py::module_::import("numpy").attr("asarray")(set_id));
    // Integers, or floats that are whole numbers (the Index column zelta.read gives).
    const char kind = a.dtype().kind();
    if (kind != 'i' && kind != 'u' && kind != 'f')
      throw py::type_error("set_id must hold integers, not dtype " +
                           std::string(py::str(a.dtype())));
    const FloatArray id = float_array_arg(a, "set_id");  // MemoryError where it cannot
    if (id.ndim() != 1 || id.shape(0) != m)
      throw py::value_error("set_id must hold one integer per point (" + std::to_string(m) + ")");
    try {
      for (py::ssize_t j = 0; j < m; ++j)
        ids[static_cast<std::size_t>(j)] =
            api::set_id(id.data()[j], static_cast<std::size_t>(j), kNames);
    } catch (const api::Error& e) { raise(e); }
  }
  auto d = std::make_unique<FitPoints>(FitPoints::kUnbounded);
  for (py::ssize_t j = 0; j < m; ++j) {
    const double tj = t.data()[j], pj = p.data()[j];
    // The point's place is written only for a refusal.
    const auto at = [j] { return "[" + std::to_string(j) + "] = "; };
    if (!std::isfinite(tj)) throw py::value_error("T" + at() + shown(tj) + ": not a finite number");
    if (!std::isfinite(pj) || !(pj > 0))
      throw py::value_error("P" + at() + shown(pj) +
                            ": a vapour pressure must be a finite number above 0");
    d->add(tj, pj, ids[static_cast<std::size_t>(j)]);
  }
  return d;
}

FitCoef start_of(const std::optional<std::pair<double, double>>& start) {
  if (!start) return kFitStart;
  if (!std::isfinite(start->first) || !std::isfinite(start->second))
    throw py::value_error("start must be two finite numbers, C(1) and C(2)");
  return {start->first, start->second};
}

struct Units {
  api::FitRequest request;
  PressureUnit pc_unit = api::kPythonCriticalPressureUnit;
};

Units units_of(const std::string& t_unit, const std::string& p_unit, const std::string& tc_unit,
               const std::string& pc_unit) {
  Units u;
  u.request.names = kNames;
  try {
    u.request.t_unit = api::temperature_unit_from_name("t_unit", t_unit);
    u.request.p_unit = api::pressure_unit_from_name("p_unit", p_unit);
    u.request.grid.tc_unit = api::temperature_unit_from_name("tc_unit", tc_unit);
    u.pc_unit = api::pressure_unit_from_name("pc_unit", pc_unit);
  } catch (const api::Error& e) { raise(e); }
  return u;
}

// One fit as a row, each value under its name: Tc [tc_unit], Pc [pc_unit].
py::dict row_of(const GridFit& g, const FitResult& r, const Units& u) {
  const FitAtTc& f = g.fit;
  const FitStats& s = f.stats;
  py::dict row;
  row["Tc"] = api::tc_in(g.Tc, u.request.grid.tc_unit);
  row["Pc"] = api::pc_in(f.Pc, r.units.PUNIT, u.pc_unit);
  row["om"] = f.om;
  row["RMS1P"] = s.RMS1P;
  row["AAD1P"] = s.AAD1P;
  row["BIAS1P"] = s.BIAS1P;
  row["N"] = s.N;
  row["RMSY"] = s.RMSY;
  row["RMS1Y"] = s.RMS1Y;
  row["RMSP"] = s.RMSP;
  row["INFO"] = static_cast<int>(f.INFO);
  row["info_text"] = std::string(fit_info_text(f.INFO));
  row["report_line"] = grid_line(g.Tc, f);
  return row;
}

// The final pass of a result: its row, its coefficients, its points and its report lines.
py::dict final_of(const FitResult& r, const Units& u) {
  const std::size_t m = r.points.size();
  FloatArray t(m), p(m), calc(m), dp(m), dev(m), wt(m);
  py::array_t<std::int32_t> id(m);
  for (std::size_t j = 0; j < m; ++j) {
    const FittedPoint& f = r.points[j];
    t.mutable_data()[j] = f.T;
    p.mutable_data()[j] = f.P;
    calc.mutable_data()[j] = f.PCALC;
    dp.mutable_data()[j] = f.DP;
    dev.mutable_data()[j] = f.PDEV;
    wt.mutable_data()[j] = f.WT;
    id.mutable_data()[j] = f.ID;
  }
  py::dict points;
  points["T"] = t;
  points["P"] = p;
  points["P_calc"] = calc;
  points["residual"] = dp;
  points["deviation"] = dev;
  points["weight"] = wt;
  points["set_id"] = id;
  py::dict out;
  out["row"] = row_of(r.final, r, u);
  out["coef"] = py::make_tuple(r.C[0], r.C[1]);
  out["points"] = points;
  out["report"] = detailed_block(r);
  return out;
}

FitResult run(const std::function<FitResult()>& fit) {
  try {
    py::gil_scoped_release release;
    return fit();
  } catch (const api::Error& e) { raise(e); }
}

// The grid's rows, the coefficients the last grid row left, the grid header lines, the
// best row and whether it lies at the grid's edge, and the final pass at the best Tc.
py::dict fit_grid_py(const py::object& T, const py::object& P, const py::object& set_id,
                     const py::object& tc, const py::object& step, const py::object& count,
                     const std::string& t_unit, const std::string& p_unit,
                     const std::string& tc_unit, const std::string& pc_unit,
                     const std::optional<std::pair<double, double>>& start) {
  Units u = units_of(t_unit, p_unit, tc_unit, pc_unit);
  api::FitRequest& q = u.request;
  try {
    q.grid.base = number_arg(tc, "tc");
    q.grid.step = number_arg(step, "step");
    q.grid.count = api::grid_count(number_arg(count, "count"), kNames);
    api::check_grid(q.grid, kNames);
  } catch (const api::Error& e) { raise(e); }
  const auto d = points_of(T, P, set_id);
  q.start = start_of(start);
  // A grid Tc below the data ends the grid, as in the fit screen.
  q.refuse_grid_below_data = true;
  const FitResult r = run([&] { return api::fit(*d, q); });
  py::list rows;
  for (const GridFit& g : r.grid) rows.append(row_of(g, r, u));
  py::dict out;
  out["rows"] = rows;
  out["coef"] = py::make_tuple(r.grid_C[0], r.grid_C[1]);
  out["header"] = grid_header(r.units);
  out["best"] = r.best ? py::object(py::int_(*r.best)) : py::object(py::none());
  out["at_edge"] = r.best_at_edge;
  out["final"] = final_of(r, u);
  return out;
}

py::dict fit_at(const py::object& T, const py::object& P, const py::object& tc,
                const py::object& set_id, const std::string& t_unit, const std::string& p_unit,
                const std::string& tc_unit, const std::string& pc_unit,
                const std::optional<std::pair<double, double>>& start) {
  Units u = units_of(t_unit, p_unit, tc_unit, pc_unit);
  api::FitRequest& q = u.request;
  const double Tc = number_arg(tc, "tc");
  try {
    api::check_tc(kNames.tc, Tc, q.grid.tc_unit, kNames);
  } catch (const api::Error& e) { raise(e); }
  const auto d = points_of(T, P, set_id);
  q.start = start_of(start);
  const FitResult r = run([&] { return api::fit_at(*d, q, Tc); });
  return final_of(r, u);
}

}  // namespace

void define_fit(py::module_& m) {
  using namespace pybind11::literals;
  m.def("fit_grid", &fit_grid_py, "T"_a, "P"_a, "set_id"_a, "tc"_a, "step"_a, "count"_a, "t_unit"_a,
        "p_unit"_a, "tc_unit"_a, "pc_unit"_a, "start"_a);
  m.def("fit_at", &fit_at, "T"_a, "P"_a, "tc"_a, "set_id"_a, "t_unit"_a, "p_unit"_a, "tc_unit"_a,
        "pc_unit"_a, "start"_a);
}

}  // namespace zelta::python
