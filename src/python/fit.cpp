// The fit of (Pc, om) to VP data: a grid of Tc as the optimisation screen runs it, and
// one fit with its points, through the api's fit; rows and results go to Python as
// dicts keyed by field name.
#include <pybind11/stl.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <exception>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "api/error.hpp"
#include "api/fit.hpp"
#include "api/fit_trust.hpp"
#include "api/units.hpp"
#include "core/fit.hpp"
#include "core/fit_refine.hpp"
#include "core/fit_result.hpp"
#include "core/fit_uncertainty.hpp"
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

// One fit as a row, each value under its name: Tc [tc_unit], Pc [pc_unit]; with the
// standard errors of Pc [pc_unit] and om, their correlation and covariance
// ((var Pc, cov), (cov, var om)), NaN where undefined.
py::dict row_of(const GridFit& g, const FitResult& r, const Units& u, const FitUncertainty& un) {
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
  const FitUncertainty e = api::uncertainty_in(un, r.units.PUNIT, u.pc_unit);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const bool k = e.defined;
  const double vp = k ? e.var_Pc : nan, c = k ? e.cov_Pc_om : nan, vo = k ? e.var_om : nan;
  row["Pc_se"] = k ? e.Pc_se : nan;
  row["om_se"] = k ? e.om_se : nan;
  row["corr"] = k ? e.corr : nan;
  row["cov"] = py::make_tuple(py::make_tuple(vp, c), py::make_tuple(c, vo));
  return row;
}

// The refinement: status ("refined", "not_bracketed"), Tc [tc_unit] (the best grid row's
// where not bracketed), the row at Tc or None, the interval's ends [tc_unit] or None,
// whether there is an interval, the note and the fits it took.
py::dict refined_of(const RefinedTc& x, const FitResult& r, const Units& u) {
  const bool found = x.status == RefinedTc::Status::refined;
  const TemperatureUnit unit = u.request.grid.tc_unit;
  auto end = [&](const std::optional<double>& t) {
    return t ? py::object(py::float_(api::tc_in(*t, unit))) : py::object(py::none());
  };
  py::dict out;
  out["status"] = found ? "refined" : "not_bracketed";
  out["Tc"] = api::tc_in(x.Tc, unit);
  out["row"] = found ? py::object(row_of({x.Tc, x.fit}, r, u, x.u)) : py::object(py::none());
  out["Tc_low"] = end(x.Tc_low);
  out["Tc_high"] = end(x.Tc_high);
  out["interval_defined"] = x.interval_defined;
  out["note"] = refine_note(x, unit);
  out["fits"] = x.fits;
  return out;
}

// The final pass of a result: its row, its coefficients, its points and its report lines.
py::dict final_of(const FitResult& r, const api::FitTrust& trust, const Units& u) {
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
  out["row"] = row_of(r.final, r, u, trust.final);
  out["coef"] = py::make_tuple(r.C[0], r.C[1]);
  out["points"] = points;
  out["report"] = detailed_block(r);
  return out;
}

// A fit with what the data say of it, worked out with the interpreter released.
struct Fitted {
  FitResult r;
  api::FitTrust trust;
};

Fitted run(const std::function<FitResult()>& fit, const FitPoints& points, bool refine) {
  try {
    py::gil_scoped_release release;
    Fitted out{fit(), {}};
    out.trust = api::assess_fit(points, out.r, refine);
    return out;
  } catch (const api::Error& e) { raise(e); }
}

// The grid's rows, the coefficients the last grid row left, the grid header lines, the
// best row and whether it lies at the grid's edge, the final pass at the best Tc, and
// the refined Tc when asked (None otherwise).
py::dict grid_dict(const Fitted& f, const Units& u) {
  const FitResult& r = f.r;
  py::list rows;
  for (std::size_t i = 0; i < r.grid.size(); ++i)
    rows.append(row_of(r.grid[i], r, u, f.trust.grid[i]));
  py::dict out;
  out["rows"] = rows;
  out["coef"] = py::make_tuple(r.grid_C[0], r.grid_C[1]);
  out["header"] = grid_header(r.units);
  out["best"] = r.best ? py::object(py::int_(*r.best)) : py::object(py::none());
  out["at_edge"] = r.best_at_edge;
  out["final"] = final_of(r, f.trust, u);
  out["refined"] =
      f.trust.refined ? py::object(refined_of(*f.trust.refined, r, u)) : py::object(py::none());
  return out;
}

// A grid to fit: its request and its points, checked with the interpreter held.
struct GridJob {
  Units u;
  std::unique_ptr<FitPoints> d;
  bool refine = false;
};

GridJob grid_job(const py::object& T, const py::object& P, const py::object& set_id,
                 const py::object& tc, const py::object& step, const py::object& count,
                 const std::string& t_unit, const std::string& p_unit, const std::string& tc_unit,
                 const std::string& pc_unit, const std::optional<std::pair<double, double>>& start,
                 bool refine) {
  GridJob job{units_of(t_unit, p_unit, tc_unit, pc_unit), nullptr, refine};
  api::FitRequest& q = job.u.request;
  try {
    q.grid.base = number_arg(tc, "tc");
    q.grid.step = number_arg(step, "step");
    q.grid.count = api::grid_count(number_arg(count, "count"), kNames);
    api::check_grid(q.grid, kNames);
  } catch (const api::Error& e) { raise(e); }
  job.d = points_of(T, P, set_id);
  q.start = start_of(start);
  // A grid Tc below the data ends the grid, as in the fit screen.
  q.refuse_grid_below_data = true;
  return job;
}

py::dict fit_grid_py(const py::object& T, const py::object& P, const py::object& set_id,
                     const py::object& tc, const py::object& step, const py::object& count,
                     const std::string& t_unit, const std::string& p_unit,
                     const std::string& tc_unit, const std::string& pc_unit,
                     const std::optional<std::pair<double, double>>& start, bool refine) {
  const GridJob job =
      grid_job(T, P, set_id, tc, step, count, t_unit, p_unit, tc_unit, pc_unit, start, refine);
  const Fitted f = run([&] { return api::fit(*job.d, job.u.request); }, *job.d, refine);
  return grid_dict(f, job.u);
}

// The message of an exception with the dataset named in front, of the same Python type.
[[noreturn]] void raise_for(std::size_t i, const std::string& what, bool type_error = false) {
  const std::string text = "datasets[" + std::to_string(i) + "]: " + what;
  if (type_error) throw py::type_error(text);
  throw py::value_error(text);
}

// Every dataset's grid over a pool of `workers` threads (0: one per processor), the
// interpreter released while they fit; progress(done, total) is called on the calling
// thread as fits end, and a signal's exception (KeyboardInterrupt) stops the batch as
// an exception of progress does. Each result is what fit_grid gives for that dataset.
py::list fit_many_py(const py::list& datasets, const py::object& tc, const py::object& step,
                     const py::object& count, const std::string& t_unit, const std::string& p_unit,
                     const std::string& tc_unit, const std::string& pc_unit,
                     const std::optional<std::pair<double, double>>& start, bool refine,
                     std::int64_t workers, const py::object& progress) {
  if (workers < 0)
    throw py::value_error("workers = " + std::to_string(workers) +
                          ": 0 (one thread per processor) or more");
  std::vector<GridJob> jobs;
  jobs.reserve(datasets.size());
  for (std::size_t i = 0; i < datasets.size(); ++i) {
    try {
      const py::tuple d = datasets[i].cast<py::tuple>();
      jobs.push_back(grid_job(d[0], d[1], d[2], tc, step, count, t_unit, p_unit, tc_unit, pc_unit,
                              start, refine));
    } catch (py::error_already_set& e) {
      raise_for(i, py::str(e.value()), e.matches(PyExc_TypeError));
    } catch (const py::type_error& e) {
      raise_for(i, e.what(), true);
    } catch (const py::builtin_exception& e) { raise_for(i, e.what()); }
  }
  const std::size_t n = jobs.size();
  std::size_t pool = workers > 0 ? static_cast<std::size_t>(workers)
                                 : std::max(1u, std::thread::hardware_concurrency());
  pool = std::min(pool, std::max<std::size_t>(n, 1));
  std::vector<std::optional<Fitted>> results(n);
  std::vector<std::exception_ptr> faults(n);
  std::atomic<std::size_t> next{0};
  std::mutex m;
  std::condition_variable changed;
  std::size_t done = 0;
  {
    py::gil_scoped_release release;
    auto work = [&] {
      for (std::size_t i; (i = next.fetch_add(1)) < n;) {
        try {
          Fitted f{api::fit(*jobs[i].d, jobs[i].u.request), {}};
          f.trust = api::assess_fit(*jobs[i].d, f.r, refine);
          results[i] = std::move(f);
        } catch (...) { faults[i] = std::current_exception(); }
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
    // The calling thread waits for the fits, a tenth of a second at a time, to call
    // progress as they end and to see a signal (Ctrl-C) while they run.
    std::size_t shown = 0;
    bool finished = false;
    while (!finished) {
      bool more = false;
      {
        std::unique_lock<std::mutex> lock(m);
        changed.wait_for(lock, std::chrono::milliseconds(100), [&] { return done > shown; });
        more = done > shown;
        shown = done;
        finished = done == n;
      }
      py::gil_scoped_acquire acquire;
      try {
        if (PyErr_CheckSignals() != 0) throw py::error_already_set();
        if (more && !progress.is_none()) progress(shown, n);
      } catch (...) {
        // No further fit is started; those running end before the error goes up.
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
  py::list out;
  for (std::size_t i = 0; i < n; ++i) {
    if (faults[i]) {
      try {
        std::rethrow_exception(faults[i]);
      } catch (const api::Error& e) {
        if (e.kind() == api::ErrorKind::out_of_memory || e.kind() == api::ErrorKind::internal)
          raise(e);
        raise_for(i, e.what());
      }
    }
    out.append(grid_dict(*results[i], jobs[i].u));
  }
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
  const Fitted f = run([&] { return api::fit_at(*d, q, Tc); }, *d, false);
  return final_of(f.r, f.trust, u);
}

}  // namespace

void define_fit(py::module_& m) {
  using namespace pybind11::literals;
  m.def("fit_grid", &fit_grid_py, "T"_a, "P"_a, "set_id"_a, "tc"_a, "step"_a, "count"_a, "t_unit"_a,
        "p_unit"_a, "tc_unit"_a, "pc_unit"_a, "start"_a, "refine"_a = false);
  m.def("fit_many", &fit_many_py, "datasets"_a, "tc"_a, "step"_a, "count"_a, "t_unit"_a, "p_unit"_a,
        "tc_unit"_a, "pc_unit"_a, "start"_a, "refine"_a, "workers"_a, "progress"_a);
  m.def("fit_at", &fit_at, "T"_a, "P"_a, "tc"_a, "set_id"_a, "t_unit"_a, "p_unit"_a, "tc_unit"_a,
        "pc_unit"_a, "start"_a);
}

}  // namespace zelta::python
