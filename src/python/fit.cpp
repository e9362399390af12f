// The fit of (Pc, om) to VP data: a grid of Tc as the optimisation screen runs it, and
// one fit with its points, with the fitter of the core and the lines of its report.
#include <pybind11/stl.h>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/fit.hpp"
#include "core/fit_grid.hpp"
#include "core/units.hpp"
#include "python/arguments.hpp"
#include "python/module.hpp"
#include "reports/fit_report.hpp"

namespace zelta::python {
namespace {

// The points as the program stores them, checked on the way in.
std::unique_ptr<FitPoints> points_of(const py::object& T, const py::object& P, const py::object& set_id) {
  const FloatArray t = float_array_arg(T, "T");
  const FloatArray p = float_array_arg(P, "P");
  if (t.ndim() != 1) throw py::value_error("T must be one-dimensional");
  if (p.ndim() != 1) throw py::value_error("P must be one-dimensional");
  const py::ssize_t m = t.shape(0);
  if (p.shape(0) != m)
    throw py::value_error("T holds " + std::to_string(m) + " values and P " +
                          std::to_string(p.shape(0)) + "; they go in pairs");
  if (m < 2) throw py::value_error("a fit needs at least 2 points; T holds " + std::to_string(m));
  if (m > kMaxFitPoints)
    throw py::value_error("a fit takes at most " + std::to_string(kMaxFitPoints) +
                          " points; T holds " + std::to_string(m));
  std::vector<std::int32_t> ids(static_cast<std::size_t>(m), 1);
  if (!set_id.is_none()) {
    py::array a = py::isinstance<py::array>(set_id)
                      ? py::reinterpret_borrow<py::array>(set_id)
                      : py::array(py::module_::import("numpy").attr("asarray")(set_id));
    // Integers, or floats that are whole numbers (the Index column zelta.read gives).
    const char kind = a.dtype().kind();
    if (kind != 'i' && kind != 'u' && kind != 'f')
      throw py::type_error("set_id must hold integers, not dtype " + std::string(py::str(a.dtype())));
    const FloatArray id = float_array_arg(a, "set_id");
    if (id.ndim() != 1 || id.shape(0) != m)
      throw py::value_error("set_id must hold one integer per point (" + std::to_string(m) + ")");
    for (py::ssize_t j = 0; j < m; ++j) {
      const double v = id.data()[j];
      if (v == 0 || !(v == std::trunc(v)) || v < std::numeric_limits<std::int32_t>::min() + 1 ||
          v > std::numeric_limits<std::int32_t>::max())
        throw py::value_error("set_id[" + std::to_string(j) + "] = " + shown(v) +
                              ": a set is a non-zero 32-bit integer (a negative one weights "
                              "its points zero)");
      ids[static_cast<std::size_t>(j)] = static_cast<std::int32_t>(v);
    }
  }
  auto d = std::make_unique<FitPoints>();
  for (py::ssize_t j = 0; j < m; ++j) {
    const double tj = t.data()[j], pj = p.data()[j];
    const std::string at = "[" + std::to_string(j) + "] = ";
    if (!std::isfinite(tj)) throw py::value_error("T" + at + shown(tj) + ": not a finite number");
    if (!std::isfinite(pj) || !(pj > 0))
      throw py::value_error("P" + at + shown(pj) + ": a vapour pressure must be a finite number above 0");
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

UnitSettings units_of(const std::string& t_unit, const std::string& p_unit) {
  UnitSettings u;
  u.TUNIT = temperature_unit_arg(t_unit, "t_unit");
  u.PUNIT = pressure_unit_arg(p_unit, "p_unit");
  return u;
}

// The refusal of a fit at Tc for a point it cannot take.
[[noreturn]] void refuse_point(const FitPoints& d, const FitAtTc& r, const UnitSettings& u,
                               double Tc) {
  const std::size_t j = static_cast<std::size_t>(r.point);
  std::string text = "T[" + std::to_string(j) + "] = " + shown(d[j].T) + " " +
                     std::string(unit_row(u.TUNIT).word) + " (" + shown(r.T_K) + " K)";
  if (r.status == FitAtTc::Status::above_tc)
    text += " exceeds Tc = " + shown(Tc) + " K; the grid must stay at or above the data";
  else
    text += " is at or below 0 K";
  throw py::value_error(text);
}

double check_tc(double tc, const char* name) {
  if (!std::isfinite(tc) || !(tc > 0))
    throw py::value_error(std::string(name) + " = " + shown(tc) + " K: a critical temperature must be a finite number above 0 K");
  return tc;
}

py::tuple row_of(double Tc, const FitAtTc& r) {
  const FitStats& s = r.stats;
  return py::make_tuple(Tc, r.Pc, r.om, s.RMS1P, s.AAD1P, s.BIAS1P, s.N, s.RMSY, s.RMS1Y, s.RMSP,
                        static_cast<int>(r.INFO), std::string(fit_info_text(r.INFO)),
                        grid_line(Tc, r));
}

// (rows, (C1, C2) after the last fit, the grid header lines, the row of least RMS1P).
py::tuple fit_grid_py(const py::object& T, const py::object& P, const py::object& set_id,
                      double tc, double step, std::int64_t count, const std::string& t_unit,
                      const std::string& p_unit,
                      const std::optional<std::pair<double, double>>& start) {
  const UnitSettings u = units_of(t_unit, p_unit);
  const auto d = points_of(T, P, set_id);
  if (count < 0 || count > kMaxGridIncrements)
    throw py::value_error("count = " + std::to_string(count) +
                          ": the increments on each side of tc go from 0 to " +
                          std::to_string(kMaxGridIncrements));
  if (!std::isfinite(step)) throw py::value_error("step = " + shown(step) + " K: not a finite number");
  check_tc(tc, "tc");
  FitCoef C = start_of(start);
  std::vector<GridFit> grid;
  {
    py::gil_scoped_release release;
    VpFitter fitter;
    grid = fit_grid(fitter, *d, C, u.TUNIT, tc, step, static_cast<std::int32_t>(count));
  }
  // A grid Tc below the data ends the grid, as in the fit screen.
  for (const GridFit& g : grid) {
    if (g.fit.status == FitAtTc::Status::fitted) continue;
    if (!(g.Tc > 0)) check_tc(g.Tc, "a grid Tc");
    refuse_point(*d, g.fit, u, g.Tc);
  }
  py::list rows;
  for (const GridFit& g : grid) rows.append(row_of(g.Tc, g.fit));
  const std::optional<std::size_t> best = least_rms1p(grid);
  return py::make_tuple(rows, py::make_tuple(C[0], C[1]), grid_header(u),
                        best ? py::object(py::int_(*best)) : py::object(py::none()));
}

// (row, per-point arrays (T, P, P_calc, residual, deviation, weight, set_id), report lines).
py::tuple fit_at(const py::object& T, const py::object& P, double tc, const py::object& set_id,
                 const std::string& t_unit, const std::string& p_unit,
                 const std::optional<std::pair<double, double>>& start) {
  const UnitSettings u = units_of(t_unit, p_unit);
  const auto d = points_of(T, P, set_id);
  check_tc(tc, "tc");
  FitCoef C = start_of(start);
  const std::size_t m = d->size();
  FitAtTc r;
  Lines report;
  std::vector<FittedPoint> fitted;
  {
    py::gil_scoped_release release;
    VpFitter fitter;
    r = fitter.fit(*d, C, u.TUNIT, tc);
    if (r.status == FitAtTc::Status::fitted) {
      fitted.reserve(m);
      for (std::size_t j = 0; j < m; ++j) fitted.push_back(fitter.fitted(j));
      report = detailed_block(fitter, r, C, tc, u);
    }
  }
  if (r.status != FitAtTc::Status::fitted) refuse_point(*d, r, u, tc);
  FloatArray t(m), p(m), calc(m), dp(m), dev(m), wt(m);
  py::array_t<std::int32_t> id(m);
  for (std::size_t j = 0; j < m; ++j) {
    const FittedPoint& f = fitted[j];
    t.mutable_data()[j] = f.T;
    p.mutable_data()[j] = f.P;
    calc.mutable_data()[j] = f.PCALC;
    dp.mutable_data()[j] = f.DP;
    dev.mutable_data()[j] = f.PDEV;
    wt.mutable_data()[j] = f.WT;
    id.mutable_data()[j] = f.ID;
  }
  return py::make_tuple(row_of(tc, r), py::make_tuple(C[0], C[1]),
                        py::make_tuple(t, p, calc, dp, dev, wt, id), report);
}

}  // namespace

void define_fit(py::module_& m) {
  using namespace pybind11::literals;
  m.def("fit_grid", &fit_grid_py, "T"_a, "P"_a, "set_id"_a, "tc"_a, "step"_a, "count"_a,
        "t_unit"_a, "p_unit"_a, "start"_a);
  m.def("fit_at", &fit_at, "T"_a, "P"_a, "tc"_a, "set_id"_a, "t_unit"_a, "p_unit"_a, "start"_a);
}

}  // namespace zelta::python
