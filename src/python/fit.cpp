// The fit of (Pc, om) to VP data: a grid of Tc as the optimisation screen runs it, and
// one fit with its points, with the fitter of the core and the lines of its report.
#include <pybind11/stl.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <exception>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/fit.hpp"
#include "core/fit_grid.hpp"
#include "core/fit_refine.hpp"
#include "core/fit_uncertainty.hpp"
#include "core/units.hpp"
#include "python/arguments.hpp"
#include "python/module.hpp"
#include "reports/fit_report.hpp"

namespace zelta::python {
namespace {

// The points as the program stores them, checked on the way in.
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
      throw py::type_error("set_id must hold integers, not dtype " +
                           std::string(py::str(a.dtype())));
    const FloatArray id = FloatArray::ensure(a);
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
      throw py::value_error("P" + at + shown(pj) +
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
    throw py::value_error(std::string(name) + " = " + shown(tc) +
                          " K: a critical temperature must be a finite number above 0 K");
  return tc;
}

// Pc_se, om_se, corr and cov ((var Pc, cov), (cov, var om)); NaN where undefined.
py::tuple uncertainty_of(const FitUncertainty& u) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const bool k = u.defined;
  const double vp = k ? u.var_Pc : nan, c = k ? u.cov_Pc_om : nan, vo = k ? u.var_om : nan;
  return py::make_tuple(k ? u.Pc_se : nan, k ? u.om_se : nan, k ? u.corr : nan,
                        py::make_tuple(py::make_tuple(vp, c), py::make_tuple(c, vo)));
}

py::tuple row_of(double Tc, const FitAtTc& r, const FitUncertainty& u) {
  const FitStats& s = r.stats;
  const py::tuple e = uncertainty_of(u);
  return py::make_tuple(Tc, r.Pc, r.om, s.RMS1P, s.AAD1P, s.BIAS1P, s.N, s.RMSY, s.RMS1Y, s.RMSP,
                        static_cast<int>(r.INFO), std::string(fit_info_text(r.INFO)),
                        grid_line(Tc, r), e[0], e[1], e[2], e[3]);
}

// A grid to fit: the points and everything the fits take, checked with the GIL held.
struct GridJob {
  std::unique_ptr<FitPoints> d;
  UnitSettings u;
  double tc = 0, step = 0;
  std::int32_t count = 0;
  FitCoef C{};
  bool refine = false;
};

// What a grid came to; worked out without the GIL.
struct GridOutcome {
  std::vector<GridFit> grid;
  std::vector<FitUncertainty> u;
  FitCoef C{};
  std::optional<RefinedTc> refined;
};

GridJob grid_job(const py::object& T, const py::object& P, const py::object& set_id, double tc,
                 double step, std::int64_t count, const std::string& t_unit,
                 const std::string& p_unit, const std::optional<std::pair<double, double>>& start,
                 bool refine) {
  GridJob job;
  job.u = units_of(t_unit, p_unit);
  job.d = points_of(T, P, set_id);
  if (count < 0 || count > kMaxGridIncrements)
    throw py::value_error("count = " + std::to_string(count) +
                          ": the increments on each side of tc go from 0 to " +
                          std::to_string(kMaxGridIncrements));
  if (!std::isfinite(step))
    throw py::value_error("step = " + shown(step) + " K: not a finite number");
  check_tc(tc, "tc");
  job.tc = tc;
  job.step = step;
  job.count = static_cast<std::int32_t>(count);
  job.C = start_of(start);
  job.refine = refine;
  return job;
}

GridOutcome run_grid(const GridJob& job) {
  GridOutcome out;
  VpFitter fitter;
  out.C = job.C;
  out.grid = fit_grid(fitter, *job.d, out.C, job.u.TUNIT, job.tc, job.step, job.count);
  out.u.reserve(out.grid.size());
  for (const GridFit& g : out.grid)
    out.u.push_back(g.fit.status == FitAtTc::Status::fitted
                        ? fit_uncertainty(*job.d, job.u.TUNIT, g.Tc, fit_coef(g.fit.Pc, g.fit.om))
                        : FitUncertainty{});
  if (job.refine) out.refined = refine_tc(fitter, *job.d, job.u.TUNIT, out.grid);
  return out;
}

// (status, Tc, the refined fit's row or None, Tc_low, Tc_high, interval_defined, note,
// fits); Tc is the best grid row's where not bracketed.
py::object refined_of(const RefinedTc& x) {
  const bool found = x.status == RefinedTc::Status::refined;
  auto end = [](const std::optional<double>& t) {
    return t ? py::object(py::float_(*t)) : py::object(py::none());
  };
  return py::make_tuple(found ? "refined" : "not_bracketed", x.Tc,
                        found ? py::object(row_of(x.Tc, x.fit, x.u)) : py::object(py::none()),
                        end(x.Tc_low), end(x.Tc_high), x.interval_defined, refine_note(x), x.fits);
}

// (rows, (C1, C2) after the last fit, the grid header lines, the row of least RMS1P,
// the refinement or None). A grid Tc below the data ends the grid, as in the fit screen.
py::tuple grid_result(const GridJob& job, const GridOutcome& out) {
  for (const GridFit& g : out.grid) {
    if (g.fit.status == FitAtTc::Status::fitted) continue;
    if (!(g.Tc > 0)) check_tc(g.Tc, "a grid Tc");
    refuse_point(*job.d, g.fit, job.u, g.Tc);
  }
  py::list rows;
  for (std::size_t i = 0; i < out.grid.size(); ++i)
    rows.append(row_of(out.grid[i].Tc, out.grid[i].fit, out.u[i]));
  const std::optional<std::size_t> best = least_rms1p(out.grid);
  return py::make_tuple(rows, py::make_tuple(out.C[0], out.C[1]), grid_header(job.u),
                        best ? py::object(py::int_(*best)) : py::object(py::none()),
                        out.refined ? refined_of(*out.refined) : py::object(py::none()));
}

py::tuple fit_grid_py(const py::object& T, const py::object& P, const py::object& set_id, double tc,
                      double step, std::int64_t count, const std::string& t_unit,
                      const std::string& p_unit,
                      const std::optional<std::pair<double, double>>& start, bool refine) {
  const GridJob job = grid_job(T, P, set_id, tc, step, count, t_unit, p_unit, start, refine);
  GridOutcome out;
  {
    py::gil_scoped_release release;
    out = run_grid(job);
  }
  return grid_result(job, out);
}

// The message of a Python exception with the dataset named in front, of the same type.
[[noreturn]] void rethrow_for(std::size_t i, py::error_already_set& e) {
  const std::string what =
      "datasets[" + std::to_string(i) + "]: " + std::string(py::str(e.value()));
  if (e.matches(PyExc_TypeError)) throw py::type_error(what);
  throw py::value_error(what);
}

// Every dataset's grid over a pool of `workers` threads (0: one per processor), the GIL
// released while they fit; progress(done, total) is called on the calling thread as
// fits finish. The results are those of one fit_grid call each, in order.
py::list fit_many_py(const py::list& datasets, double tc, double step, std::int64_t count,
                     const std::string& t_unit, const std::string& p_unit,
                     const std::optional<std::pair<double, double>>& start, bool refine,
                     std::int64_t workers, const py::object& progress) {
  if (workers < 0)
    throw py::value_error("workers = " + std::to_string(workers) +
                          ": 0 (one per processor) or more");
  std::vector<GridJob> jobs;
  jobs.reserve(datasets.size());
  for (std::size_t i = 0; i < datasets.size(); ++i) {
    try {
      const py::tuple d = datasets[i].cast<py::tuple>();
      jobs.push_back(grid_job(d[0], d[1], d[2], tc, step, count, t_unit, p_unit, start, refine));
    } catch (py::error_already_set& e) {
      rethrow_for(i, e);
    } catch (const py::builtin_exception& e) {
      const std::string what = "datasets[" + std::to_string(i) + "]: " + e.what();
      if (dynamic_cast<const py::type_error*>(&e)) throw py::type_error(what);
      throw py::value_error(what);
    }
  }
  const std::size_t n = jobs.size();
  std::size_t pool = workers > 0 ? static_cast<std::size_t>(workers)
                                 : std::max(1u, std::thread::hardware_concurrency());
  pool = std::min(pool, std::max<std::size_t>(n, 1));
  std::vector<GridOutcome> outcomes(n);
  std::atomic<std::size_t> next{0};
  std::mutex m;
  std::condition_variable changed;
  std::size_t done = 0;
  std::exception_ptr fault;
  {
    py::gil_scoped_release release;
    auto work = [&] {
      for (std::size_t i; (i = next.fetch_add(1)) < n;) {
        try {
          outcomes[i] = run_grid(jobs[i]);
        } catch (...) {
          const std::lock_guard<std::mutex> lock(m);
          if (!fault) fault = std::current_exception();
        }
        const std::lock_guard<std::mutex> lock(m);
        ++done;
        changed.notify_all();
      }
    };
    std::vector<std::thread> threads;
    threads.reserve(pool);
    for (std::size_t k = 0; k < pool; ++k) threads.emplace_back(work);
    auto join = [&] {
      for (std::thread& t : threads)
        if (t.joinable()) t.join();
    };
    std::size_t shown_done = 0;
    while (!progress.is_none() && shown_done < n) {
      {
        std::unique_lock<std::mutex> lock(m);
        changed.wait(lock, [&] { return done > shown_done; });
        shown_done = done;
      }
      py::gil_scoped_acquire acquire;
      try {
        progress(shown_done, n);
      } catch (...) {
        // No further fit is started; those running end before the callback's error goes up.
        next.store(n);
        {
          py::gil_scoped_release again;
          join();
        }
        throw;
      }
    }
    join();
  }
  if (fault) std::rethrow_exception(fault);
  py::list results;
  for (std::size_t i = 0; i < n; ++i) {
    try {
      results.append(grid_result(jobs[i], outcomes[i]));
    } catch (const py::builtin_exception& e) {
      throw py::value_error("datasets[" + std::to_string(i) + "]: " + e.what());
    }
  }
  return results;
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
  const FitUncertainty un = fit_uncertainty(*d, u.TUNIT, tc, C);
  return py::make_tuple(row_of(tc, r, un), py::make_tuple(C[0], C[1]),
                        py::make_tuple(t, p, calc, dp, dev, wt, id), report);
}

}  // namespace

void define_fit(py::module_& m) {
  using namespace pybind11::literals;
  m.def("fit_grid", &fit_grid_py, "T"_a, "P"_a, "set_id"_a, "tc"_a, "step"_a, "count"_a, "t_unit"_a,
        "p_unit"_a, "start"_a, "refine"_a = false);
  m.def("fit_many", &fit_many_py, "datasets"_a, "tc"_a, "step"_a, "count"_a, "t_unit"_a, "p_unit"_a,
        "start"_a, "refine"_a, "workers"_a, "progress"_a);
  m.def("fit_at", &fit_at, "T"_a, "P"_a, "tc"_a, "set_id"_a, "t_unit"_a, "p_unit"_a, "start"_a);
}

}  // namespace zelta::python
