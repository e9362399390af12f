/*
 * Turns the source tables into the finished records, n-alkanes first and the other hydrocarbons
 * after them. Each n-alkane gets its Tc before anything else, since the fits of (Pc, om) are made
 * at that Tc. Pc then goes on its curve, om is fitted again at the curve's Pc, and only then is om
 * smoothed and its tail fitted. Every value is rounded as soon as it is stored, so later steps and
 * the deviation reports work with the numbers the file will hold.
 */
#include "datagen/recipe.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "datagen/local_smooth.hpp"
#include "datagen/smooth_curve.hpp"

namespace zelta::datagen {
namespace {

// Tc changes method after C18 but Pc and om only after C20, so C19 and C20 have a correlated Tc
// and still keep their own fitted pair.
constexpr int kN0 = kLastEvaluatedTc;
constexpr int kF0 = kLastFittedAlkane;

// Choosing r0 as the ratio at C18 makes the correlation meet the evaluated value there, because g
// is 0 at n = 18. That leaves b as the single unknown, with the closed solution num / den. It
// needs at least one evaluated Tc above C18, otherwise both sums stay 0.
TcCorrelation fit_tc_correlation(const Sources& s) {
  const SourceCompound& join = s.n_alkanes[kN0 - 1];
  TcCorrelation tc;
  tc.r0 = *join.Tc_K.value / *join.twu_Tc_K;
  // Least squares in b of sum (Tc - Twu (r0 + b g))^2 with g = 1 - 18/n.
  double num = 0.0, den = 0.0;
  for (const SourceCompound& c : s.n_alkanes) {
    if (c.index <= kN0 || !c.Tc_K.value) continue;
    const double twu = *c.twu_Tc_K;
    // g grows from 0 at C18 towards 1: at C36 it is 1 - 18/36 = 0.5.
    const double g = 1.0 - static_cast<double>(kN0) / c.index;
    num += twu * g * (*c.Tc_K.value - twu * tc.r0);
    den += twu * g * twu * g;
  }
  tc.b = num / den;
  return tc;
}

double correlated_tc(const TcCorrelation& tc, const SourceCompound& c) {
  return *c.twu_Tc_K * (tc.r0 + tc.b * (1.0 - static_cast<double>(kN0) / c.index));
}

// The deviation report of the written parameters against the record's equation.
void report(DatEntry& e, const SourceCompound& c, const PcOmFit& free) {
  const TRange range = fitted_range(*c.vp, e.Tc);
  e.fit = FitReport{*c.vp, range, deviation(*c.vp, e.Tc, e.Pc, e.om, range), free};
}

DatEntry base_entry(const SourceCompound& c, const Sources& s) {
  DatEntry e;
  e.index = c.index;
  e.name = c.name;
  e.Mw = as_written(molecular_weight(c.formula, s.atomic_weights), kMwDecimals);
  e.Tb_K = c.Tb_K.value;
  e.Tb_source = c.Tb_K.source;
  return e;
}

}  // namespace

// Each trial length is put in length_ because operator() reads it from there. Without any points
// every sum is 0, the first trial wins and the length stays at its minimum of 10.
OmTail::OmTail(double om_end, double slope, const std::vector<int>& n,
               const std::vector<double>& om)
    : om_end_(om_end), slope_(slope) {
  // The decay length by a plain scan: one unknown, a few hundred residual sums.
  double best = -1.0;
  // The small margin keeps the last trial at 100 in the scan despite the rounding that builds up
  // in L.
  for (double L = kLeastTailLength; L <= 100.0 + 1e-9; L += 0.1) {
    length_ = L;
    double ss = 0.0;
    for (std::size_t i = 0; i < n.size(); ++i) ss += std::pow(om[i] - (*this)(n[i]), 2);
    if (best < 0.0 || ss < best) {
      best = ss;
      best_length_ = L;
    }
  }
  length_ = best_length_;
}

// At n = 80 this gives om_end with the given slope, so the tail joins without a step or a kink;
// far out it levels off at om_end + slope * length. With a length of 10, C90 lies 10 (1 - 1/e) =
// 6.32 slopes above om_end.
double OmTail::operator()(int n) const {
  return om_end_ + slope_ * length_ * (1.0 - std::exp(-(n - kTailStart) / length_));
}

double broadhurst_tm(int n) { return 414.3 * (n - 1.5) / (n + 5.0); }

// Printing and parsing back gives exactly the double that a reader of the text gets, which
// arithmetic rounding need not do.
double as_written(double v, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, v);
  return std::strtod(text, nullptr);
}

DatContents build_contents(const Sources& s) {
  DatContents out;
  out.generated = s.generated;
  out.tc = fit_tc_correlation(s);

  // n-alkanes: Tc, then the free fits of (Pc, om) at that Tc.
  std::vector<DatEntry> alkanes;
  std::vector<std::optional<PcOmFit>> free(s.n_alkanes.size());
  for (std::size_t i = 0; i < s.n_alkanes.size(); ++i) {
    const SourceCompound& c = s.n_alkanes[i];
    DatEntry e = base_entry(c, s);
    if (c.index <= kN0) {
      e.Tc = as_written(*c.Tc_K.value, kTcDecimals);
      e.Tc_how = "evaluated (" + c.Tc_K.source + ")";
    } else {
      e.Tc = as_written(correlated_tc(out.tc, c), kTcDecimals);
      e.Tc_how = "Twu reference, scaled";
    }
    // free[i] stays empty without an equation, or when its range misses 0.7 Tc; the steps below
    // take that as having no fit.
    if (c.vp) {
      const TRange range = fitted_range(*c.vp, e.Tc);
      if (range.spans_omega_point) free[i] = fit_pc_om(*c.vp, e.Tc, range);
    }
    if (c.Tm_K.value) {
      e.Tm = as_written(*c.Tm_K.value, kTmDecimals);
      e.Tm_how = c.Tm_K.source;
    } else {
      e.Tm = as_written(broadhurst_tm(c.index), kTmDecimals);
      e.Tm_how = "Broadhurst";
    }
    alkanes.push_back(e);
  }

  // Up to C18 the fitted pair as it stands.
  for (std::size_t i = 0; i < static_cast<std::size_t>(kF0); ++i) {
    DatEntry& e = alkanes[i];
    if (!free[i]) throw std::runtime_error("no VP equation fitted for " + e.name);
    e.Pc = as_written(free[i]->Pc_torr, kPcDecimals);
    e.om = as_written(free[i]->om, kOmDecimals);
    e.PcOm_how = "fitted";
    report(e, s.n_alkanes[i], *free[i]);
  }

  // Above C18: ln Pc on a smooth curve through the fitted ones, om fitted again at
  // that Pc, and om on a smooth curve through those.
  const DatEntry& join = alkanes[kF0 - 1];
  std::vector<int> ns;
  std::vector<double> ln_pc;
  for (std::size_t i = kF0; i < alkanes.size(); ++i)
    if (free[i]) {
      ns.push_back(alkanes[i].index);
      ln_pc.push_back(std::log(free[i]->Pc_torr));
    }
  // The curve is anchored at the rounded Pc of C20, so it continues from the value actually
  // written.
  const SmoothCurve pc_curve(kF0, std::log(join.Pc), ns, ln_pc, kSmoothDegree, true);
  out.pc_dropped = pc_curve.dropped();
  std::vector<double> om_at_pc;
  for (std::size_t i = kF0; i < alkanes.size(); ++i) {
    DatEntry& e = alkanes[i];
    e.Pc = as_written(std::exp(pc_curve(e.index)), kPcDecimals);
    if (free[i]) {
      const SourceCompound& c = s.n_alkanes[i];
      // om is fitted against the smoothed, rounded Pc, as the om fitted together with the free Pc
      // would no longer match it. The values are pushed under the same condition as ns, so
      // om_at_pc[k] belongs to ns[k].
      om_at_pc.push_back(fit_om_at_pc(*c.vp, e.Tc, e.Pc, fitted_range(*c.vp, e.Tc), free[i]->om));
    }
  }
  // The last directly fitted ones carry the curve across the join.
  std::vector<int> om_n;
  std::vector<double> om_y;
  // With kF0 = 20 these are C17 to C20.
  for (int k = kF0 - 3; k <= kF0; ++k) {
    om_n.push_back(k);
    om_y.push_back(alkanes[static_cast<std::size_t>(k - 1)].om);
  }
  std::vector<int> tail_n;
  std::vector<double> tail_y;
  for (std::size_t k = 0; k < ns.size(); ++k) {
    om_n.push_back(ns[k]);
    om_y.push_back(om_at_pc[k]);
    // Only points above C80 decide the decay length; the smoother receives them all.
    if (ns[k] <= kTailStart) continue;
    tail_n.push_back(ns[k]);
    tail_y.push_back(om_at_pc[k]);
  }
  const LocalSmooth om_curve(om_n, om_y);
  out.om_dropped = om_curve.dropped();
  const double om_end = om_curve(kTailStart);
  // The slope is the smoother's rise over the last carbon number, from C79 to C80.
  const OmTail tail(om_end, om_end - om_curve(kTailStart - 1), tail_n, tail_y);
  out.om_tail_length = tail.length();
  for (std::size_t i = kF0; i < alkanes.size(); ++i) {
    DatEntry& e = alkanes[i];
    e.om = as_written(e.index <= kTailStart ? om_curve(e.index) : tail(e.index), kOmDecimals);
    e.PcOm_how = free[i] ? "smoothed fit" : "smooth curve";
    // Records without a fit get no report, and the accuracy tables skip them.
    if (free[i]) report(e, s.n_alkanes[i], *free[i]);
  }
  out.entries = std::move(alkanes);

  // The other hydrocarbons: evaluated Tc, (Pc, om) fitted at it.
  for (const SourceCompound& c : s.others) {
    DatEntry e = base_entry(c, s);
    e.Tc = as_written(*c.Tc_K.value, kTcDecimals);
    e.Tc_how = "evaluated (" + c.Tc_K.source + ")";
    e.Tm = as_written(*c.Tm_K.value, kTmDecimals);
    e.Tm_how = c.Tm_K.source;
    const TRange range = fitted_range(*c.vp, e.Tc);
    if (!range.spans_omega_point)
      throw std::runtime_error("the equation of " + c.name + " misses 0.7 Tc");
    const PcOmFit f = fit_pc_om(*c.vp, e.Tc, range);
    e.Pc = as_written(f.Pc_torr, kPcDecimals);
    e.om = as_written(f.om, kOmDecimals);
    e.PcOm_how = "fitted";
    report(e, c, f);
    out.entries.push_back(e);
  }
  return out;
}

}  // namespace zelta::datagen
