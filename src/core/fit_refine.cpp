#include "core/fit_refine.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

#include "core/student_t.hpp"

namespace zelta {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A fitted grid row as the refinement uses it.
struct Node {
  double Tc;
  FitCoef C;
  double ssr;
};

// A temperature [K] in `unit` with three decimals and the unit's name, as the table's Tc
// column shows it.
std::string temperature(double T_K, TemperatureUnit unit) {
  const double T = unit == TemperatureUnit::kelvin ? T_K : TKTOU(unit, T_K);
  char text[64];
  const auto r = std::to_chars(text, text + sizeof text, T, std::chars_format::fixed, 3);
  return std::string(text, r.ptr) + " " + std::string(unit_row(unit).word);
}

}  // namespace

std::string refine_note(const RefinedTc& r, TemperatureUnit unit) {
  using Status = RefinedTc::Status;
  if (r.status == Status::no_fitted_row) return "not bracketed: no grid Tc was fitted";
  if (r.status == Status::not_bracketed)
    return "not bracketed: the least sum of squares is at the edge of the rows fitted (" +
           temperature(r.Tc, unit) + "); a wider or finer grid may bracket it";
  if (!r.interval_defined) return "no Tc interval: fewer than 4 weighted points";
  auto end = [&](const std::optional<double>& t) {
    return t ? temperature(*t, unit) : std::string("past the grid");
  };
  return "95 % Tc interval " + end(r.Tc_low) + " to " + end(r.Tc_high);
}

double grid_row_ssr(const FitPoints& points, TemperatureUnit TUNIT, const GridFit& row) {
  if (row.fit.status != FitAtTc::Status::fitted) return kNaN;
  return fit_uncertainty(points, TUNIT, row.Tc, fit_coef(row.fit.Pc, row.fit.om)).SSR;
}

RefinedTc refine_tc(VpFitter& fitter, const FitPoints& points, TemperatureUnit TUNIT,
                    std::span<const GridFit> grid) {
  RefinedTc out;
  const WeightedPoints weighted = weighted_points(points, TUNIT);
  // The fitted rows in rising Tc, one per Tc, each with the row it came from.
  std::vector<Node> nodes;
  std::vector<std::size_t> row_of;
  std::vector<std::size_t> order(grid.size());
  for (std::size_t i = 0; i < grid.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return grid[a].Tc < grid[b].Tc; });
  for (const std::size_t i : order) {
    const GridFit& g = grid[i];
    if (g.fit.status != FitAtTc::Status::fitted) continue;
    if (!nodes.empty() && nodes.back().Tc == g.Tc) continue;
    const FitCoef C = fit_coef(g.fit.Pc, g.fit.om);
    nodes.push_back({g.Tc, C, fit_uncertainty(weighted, g.Tc, C).SSR});
    row_of.push_back(i);
  }
  if (nodes.empty()) return out;
  std::size_t b = 0;
  for (std::size_t k = 1; k < nodes.size(); ++k)
    if (nodes[k].ssr < nodes[b].ssr) b = k;
  out.best_row = row_of[b];
  out.Tc = nodes[b].Tc;
  out.status = RefinedTc::Status::not_bracketed;
  if (b == 0 || b + 1 == nodes.size()) return out;

  // One evaluation: a full fit at Tc from the nearest fitted row's coefficients.
  struct Evaluation {
    FitAtTc fit;
    FitCoef C;
    FitUncertainty u;
  };
  auto evaluate = [&](double Tc) {
    const auto nearest = std::min_element(
        nodes.begin(), nodes.end(),
        [&](const Node& p, const Node& q) { return std::fabs(p.Tc - Tc) < std::fabs(q.Tc - Tc); });
    Evaluation e{{}, nearest->C, {}};
    e.fit = fitter.fit(points, e.C, TUNIT, Tc);
    ++out.fits;
    if (e.fit.status == FitAtTc::Status::fitted)
      e.u = fit_uncertainty(weighted, Tc, e.C);
    else
      e.u.SSR = std::numeric_limits<double>::infinity();
    return e;
  };
  auto ssr = [&](double Tc) {
    const double s = evaluate(Tc).u.SSR;
    return std::isnan(s) ? std::numeric_limits<double>::infinity() : s;
  };

  const double x = brent_minimum(ssr, nodes[b - 1].Tc, nodes[b + 1].Tc, kRefineTolerance);
  const Evaluation at = evaluate(x);
  out.status = RefinedTc::Status::refined;
  out.Tc = x;
  out.fit = at.fit;
  out.C = at.C;
  out.u = at.u;

  const std::int32_t dof = at.u.N_weighted - 3;
  if (dof < 1 || !std::isfinite(at.u.SSR)) return out;
  out.interval_defined = true;
  out.SSR_limit = at.u.SSR * (1.0 + f_quantile_one(0.95, dof) / dof);
  // One side: walk the rows outward from x to the first above the limit, then halve the
  // step between it and the last Tc found within it; nothing when no row is above.
  auto end_of = [&](int direction) -> std::optional<double> {
    double inner = x;
    std::optional<double> outer;
    for (std::size_t k = 0; k < nodes.size(); ++k) {
      const Node& n = direction < 0 ? nodes[nodes.size() - 1 - k] : nodes[k];
      if (direction < 0 ? n.Tc >= x : n.Tc <= x) continue;
      if (n.ssr > out.SSR_limit) {
        outer = n.Tc;
        break;
      }
      inner = n.Tc;
    }
    if (!outer) return std::nullopt;
    double o = *outer;
    while (std::fabs(o - inner) > kRefineTolerance) {
      const double mid = 0.5 * (inner + o);
      (ssr(mid) <= out.SSR_limit ? inner : o) = mid;
    }
    return 0.5 * (inner + o);
  };
  out.Tc_low = end_of(-1);
  out.Tc_high = end_of(+1);
  return out;
}

}  // namespace zelta
