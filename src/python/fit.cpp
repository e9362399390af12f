// The fit of (Pc, om) to VP data: a grid of Tc as the optimisation screen runs it, and
// one fit with its points, through the api's fit. A grid goes to Python as columns
// keyed by field name; its final pass, its rows' uncertainties and its texts are worked
// out when Python first reads them.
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
#include "python/broadcast.hpp"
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

// Gives the coefficients a fit starts from: the core's kFitStart when the caller passes None, else
// the given pair.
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

// A fit and what it was made of, kept for the parts Python reads only when it asks for
// them (the final pass, the uncertainties of the grid rows, the report's text).
struct Kept {
  Units u;
  std::unique_ptr<FitPoints> d;
  FitResult r;
  std::optional<RefinedTc> refined;
};
using Shared = std::shared_ptr<const Kept>;

// The report lines of a final pass, made when first read.
py::list lines_of(const Lines& lines) {
  py::list out(lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) out[i] = py::str(lines[i]);
  return out;
}

// The final pass of a result: its row, its coefficients, its points, and its report
// lines as a function to call.
py::dict final_of(const std::shared_ptr<const FitResult>& result, const FitUncertainty& un,
                  const Units& u) {
  const FitResult& r = *result;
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
  out["row"] = row_of(r.final, r, u, un);
  out["coef"] = py::make_tuple(r.C[0], r.C[1]);
  out["points"] = points;
  out["report"] = py::cpp_function([result] { return lines_of(detailed_block(*result)); });
  return out;
}

// The final pass of a kept grid at its best Tc, from the coefficients the grid left.
py::dict final_of(const Shared& k) {
  auto r = std::make_shared<FitResult>(k->r);
  FitUncertainty un;
  try {
    py::gil_scoped_release release;
    api::final_pass(*k->d, k->u.request, *r);
    un = api::final_uncertainty(*k->d, *r);
  } catch (const api::Error& e) { raise(e); }
  return final_of(r, un, k->u);
}

// A column of every grid row's value of one field.
template <typename T, typename F>
py::array_t<T> column(const FitResult& r, F value) {
  const std::size_t n = r.grid.size();
  py::array_t<T> a(n);
  T* out = a.mutable_data();
  for (std::size_t i = 0; i < n; ++i) out[i] = value(r.grid[i]);
  return a;
}

// The uncertainties of the grid rows, worked out when first read (Ctrl-C heard between
// rows): the columns Pc_se [pc_unit], om_se, corr and cov, n x 2 x 2.
py::dict uncertainty_of(const Shared& k) {
  std::vector<FitUncertainty> grid;
  Interruptible listen;
  listen.run(1, [&](std::size_t) {
    grid = api::grid_uncertainties(*k->d, k->r, [&] {
      if (listen.heard()) throw std::runtime_error("interrupted");
    });
  });
  const std::size_t n = grid.size();
  FloatArray se(n), om(n), corr(n);
  FloatArray cov(std::vector<py::ssize_t>{static_cast<py::ssize_t>(n), 2, 2});
  const double nan = std::numeric_limits<double>::quiet_NaN();
  double* c = cov.mutable_data();
  for (std::size_t i = 0; i < n; ++i) {
    const FitUncertainty e = api::uncertainty_in(grid[i], k->r.units.PUNIT, k->u.pc_unit);
    const bool d = e.defined;
    se.mutable_data()[i] = d ? e.Pc_se : nan;
    om.mutable_data()[i] = d ? e.om_se : nan;
    corr.mutable_data()[i] = d ? e.corr : nan;
    c[4 * i] = d ? e.var_Pc : nan;
    c[4 * i + 1] = c[4 * i + 2] = d ? e.cov_Pc_om : nan;
    c[4 * i + 3] = d ? e.var_om : nan;
  }
  py::dict out;
  out["Pc_se"] = se;
  out["om_se"] = om;
  out["corr"] = corr;
  out["cov"] = cov;
  return out;
}

// The texts of the grid, made when first read: the report's grid header, and each row's
// INFO in words and its report line.
py::dict texts_of(const Shared& k) {
  const FitResult& r = k->r;
  py::list info(r.grid.size()), lines(r.grid.size());
  for (std::size_t i = 0; i < r.grid.size(); ++i) {
    info[i] = py::str(std::string(fit_info_text(r.grid[i].fit.INFO)));
    lines[i] = py::str(grid_line(r.grid[i].Tc, r.grid[i].fit));
  }
  py::dict out;
  out["header"] = lines_of(grid_header(r.units));
  out["info_text"] = info;
  out["report_line"] = lines;
  return out;
}

// The grid as columns by field name (Tc [tc_unit], Pc [pc_unit], om, the statistics,
// N and INFO as int64), the coefficients the last grid row left, the best row and
// whether it lies at the grid's edge, the refined Tc when asked (None otherwise), and
// as functions to call, what is worked out only when read: the final pass at the best
// Tc, the rows' uncertainties and the texts.
py::dict grid_dict(const Shared& k) {
  const FitResult& r = k->r;
  const Units& u = k->u;
  const TemperatureUnit tc_unit = u.request.grid.tc_unit;
  const PressureUnit data = r.units.PUNIT, pc_unit = u.pc_unit;
  py::dict columns;
  columns["Tc"] = column<double>(r, [&](const GridFit& g) { return api::tc_in(g.Tc, tc_unit); });
  columns["Pc"] =
      column<double>(r, [&](const GridFit& g) { return api::pc_in(g.fit.Pc, data, pc_unit); });
  columns["om"] = column<double>(r, [](const GridFit& g) { return g.fit.om; });
  columns["RMS1P"] = column<double>(r, [](const GridFit& g) { return g.fit.stats.RMS1P; });
  columns["AAD1P"] = column<double>(r, [](const GridFit& g) { return g.fit.stats.AAD1P; });
  columns["BIAS1P"] = column<double>(r, [](const GridFit& g) { return g.fit.stats.BIAS1P; });
  columns["N"] = column<std::int64_t>(r, [](const GridFit& g) { return g.fit.stats.N; });
  columns["RMSY"] = column<double>(r, [](const GridFit& g) { return g.fit.stats.RMSY; });
  columns["RMS1Y"] = column<double>(r, [](const GridFit& g) { return g.fit.stats.RMS1Y; });
  columns["RMSP"] = column<double>(r, [](const GridFit& g) { return g.fit.stats.RMSP; });
  columns["INFO"] =
      column<std::int64_t>(r, [](const GridFit& g) { return static_cast<int>(g.fit.INFO); });
  py::dict out;
  out["columns"] = columns;
  out["coef"] = py::make_tuple(r.grid_C[0], r.grid_C[1]);
  out["best"] = r.best ? py::object(py::int_(*r.best)) : py::object(py::none());
  out["at_edge"] = r.best_at_edge;
  out["refined"] = k->refined ? py::object(refined_of(*k->refined, r, u)) : py::object(py::none());
  out["final"] = py::cpp_function([k] { return final_of(k); });
  out["uncertainty"] = py::cpp_function([k] { return uncertainty_of(k); });
  out["texts"] = py::cpp_function([k] { return texts_of(k); });
  return out;
}

// A Tc above any fluid's is fitted all the same, with a RuntimeWarning in the api's words.
void warn_tc(const std::optional<std::string>& note) {
  if (note) warn_runtime(*note);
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
  warn_tc(api::grid_tc_note(q.grid, kNames));
  job.d = points_of(T, P, set_id);
  q.start = start_of(start);
  // A grid Tc below the data ends the grid, as in the fit screen.
  q.refuse_grid_below_data = true;
  return job;
}

// The grid of a job and its refinement when asked; `between` is called between the
// grid's fits. The job's points pass to the result.
std::shared_ptr<Kept> fit_job(GridJob& job, const std::function<void()>& between) {
  auto k = std::make_shared<Kept>();
  k->u = job.u;
  k->u.request.between_fits = between;
  k->r = api::fit_grid(*job.d, k->u.request);
  k->u.request.between_fits = nullptr;
  if (job.refine) k->refined = api::refined_tc(*job.d, k->r);
  k->d = std::move(job.d);
  return k;
}

py::dict fit_grid_py(const py::object& T, const py::object& P, const py::object& set_id,
                     const py::object& tc, const py::object& step, const py::object& count,
                     const std::string& t_unit, const std::string& p_unit,
                     const std::string& tc_unit, const std::string& pc_unit,
                     const std::optional<std::pair<double, double>>& start, bool refine) {
  GridJob job =
      grid_job(T, P, set_id, tc, step, count, t_unit, p_unit, tc_unit, pc_unit, start, refine);
  std::shared_ptr<Kept> k;
  // Ctrl-C is heard between the grid's fits: KeyboardInterrupt, and no result.
  Interruptible listen;
  try {
    listen.run(1, [&](std::size_t) {
      k = fit_job(job, [&] {
        if (listen.heard()) throw std::runtime_error("interrupted");
      });
    });
  } catch (const api::Error& e) { raise(e); }
  return grid_dict(k);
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
  std::vector<std::shared_ptr<Kept>> results(n);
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
          results[i] = fit_job(jobs[i], {});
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
    out.append(grid_dict(results[i]));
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
  warn_tc(api::tc_note(kNames.tc, Tc, q.grid.tc_unit, kNames));
  const auto d = points_of(T, P, set_id);
  q.start = start_of(start);
  auto r = std::make_shared<FitResult>();
  FitUncertainty un;
  try {
    py::gil_scoped_release release;
    *r = api::fit_at(*d, q, Tc);
    un = api::final_uncertainty(*d, *r);
  } catch (const api::Error& e) { raise(e); }
  return final_of(r, un, u);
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
