#include "core/fit.hpp"

#include <cminpack.h>

#include <algorithm>
#include <atomic>
#include <cmath>

#include "core/correlation.hpp"
#include "core/powers.hpp"
#include "core/units.hpp"
#include "core/vp_series.hpp"

namespace zelta {

const double TOLFIT = std::sqrt(kFitEpsilon);

namespace {

// Unique over every point set of the process, so that no two sets ever share one.
std::uint64_t new_stamp() {
  static std::atomic<std::uint64_t> last{0};
  return ++last;
}

}  // namespace

FitPoints::FitPoints(std::size_t capacity) : capacity_(capacity), stamp_(new_stamp()) {
  const std::size_t reserved = std::min<std::size_t>(capacity, kMaxFitPoints);
  T_.reserve(reserved);
  P_.reserve(reserved);
  ID_.reserve(reserved);
  WT_.reserve(reserved);
  Y_.reserve(reserved);
}

bool FitPoints::add(double T_data, double P_data, std::int32_t id) {
  if (full()) return false;
  T_.push_back(T_data);
  P_.push_back(P_data);
  ID_.push_back(id);
  WT_.push_back(id < 0 ? 0.0 : 1.0);
  Y_.push_back(std::log(P_data));
  stamp_ = new_stamp();
  return true;
}

void FitPoints::clear() {
  T_.clear();
  P_.clear();
  ID_.clear();
  WT_.clear();
  Y_.clear();
  stamp_ = new_stamp();
}

// The arrays of one fit, one slot per point, and the solver's work arrays.
struct VpFitter::Work {
  // The points' arrays for the loops; set by each fit.
  const FitPoints* points = nullptr;
  const double* P = nullptr;
  const double* Y = nullptr;
  const double* WT = nullptr;
  std::size_t M = 0;
  std::vector<double> TK;            // T [K]
  std::vector<double> X;             // 1 - T/Tc, T in kelvin
  std::vector<double> X15, X25, X5;  // X**1.5, X**2.5, X**5
  // XW1 = lnPr(0), XW2 = ln(10) + lnPr(1), XW3 = lnPr(2).
  std::vector<double> XW1, XW2, XW3;
  std::vector<double> YC;  // model ln P of the latest residual evaluation
  std::vector<double> PCALC, DP, PDEV;
  std::vector<double> R1Y;  // 100 (YC - Y) / Y, 0 where Y is 0
  std::vector<double> wa;   // the solver's: m*n + 5*n + m
  std::array<int, kFitCoefs> iwa{};
  std::vector<double> fvec;
  std::size_t room = 0;  // the points every array has a slot for
  // The point set and unit TK holds the temperatures of (stamp 0: none yet).
  struct Kelvin {
    std::uint64_t stamp = 0;
    TemperatureUnit unit{};
    std::size_t m = 0;
    const double* data = nullptr;
    bool operator==(const Kelvin&) const = default;
  } kelvin;

  // Slots for m points; only a larger m than any before allocates.
  void make_room(std::size_t m) {
    if (m <= room) return;
    kelvin = {};
    for (auto* v :
         {&TK, &X, &X15, &X25, &X5, &XW1, &XW2, &XW3, &YC, &PCALC, &DP, &PDEV, &R1Y, &fvec})
      v->assign(m, 0.0);
    wa.assign(m * kFitCoefs + 5 * kFitCoefs + m, 0.0);
    room = m;
  }
};

namespace {

// The loops that run over every point many times per fit come in an AVX2 and a
// baseline version, picked at load time. Either does the same IEEE operations lane by
// lane (the core is built without contraction into fused multiply-adds), so the bits do
// not depend on the processor. They work on plain arrays with restrict-qualified
// parameters (which the compiler honours, unlike restrict locals) and no call inside.
#define ZELTA_VECTOR_CLONES __attribute__((target_clones("arch=x86-64-v4", "avx2", "default")))

// T in kelvin as TUTOK converts it, the unit's row taken once.
ZELTA_VECTOR_CLONES void kelvin(std::size_t m, const double* __restrict t, double unit_offset,
                                double per_kelvin, double kelvin_offset, double* __restrict tk) {
  for (std::size_t i = 0; i < m; ++i) tk[i] = (t[i] - unit_offset) / per_kelvin + kelvin_offset;
}

// X = 1 - T/Tc; whether any point lies above Tc or has X of 1 or more.
ZELTA_VECTOR_CLONES bool reduced(std::size_t m, const double* __restrict tk, double Tc,
                                 double* __restrict x) {
  std::uint64_t refused = 0;
  for (std::size_t i = 0; i < m; ++i) {
    x[i] = 1.0 - tk[i] / Tc;
    refused |= static_cast<std::uint64_t>(tk[i] > Tc) | static_cast<std::uint64_t>(!(x[i] < 1.0));
  }
  return refused != 0;
}

// The terms from the powers of X.
ZELTA_VECTOR_CLONES void terms(std::size_t m, const double* __restrict x,
                               const double* __restrict x15, const double* __restrict x25,
                               const double* __restrict x5, double* __restrict xw1,
                               double* __restrict xw2, double* __restrict xw3) {
  const double ln10 = std::log(10.0);
  const VpRow& c0 = VPCOEF[0];
  const VpRow& c1 = VPCOEF[1];
  const VpRow& c2 = VPCOEF[2];
  for (std::size_t i = 0; i < m; ++i) {
    // Summed in the order VPTERM sums them, so every term has VPTERM's bits.
    const double tau = x[i];
    const double denominator = 1.0 - tau;
    auto term = [&](const VpRow& c) {
      double sum = 0.0;
      sum += c[0] * tau;
      sum += c[1] * x15[i];
      sum += c[2] * x25[i];
      sum += c[3] * x5[i];
      return sum / denominator;
    };
    xw1[i] = term(c0);
    xw2[i] = ln10 + term(c1);
    xw3[i] = term(c2);
  }
}

// The model at C and the weighted residuals FVEC(I) = (YC(I) - Y(I)) WT(I).
ZELTA_VECTOR_CLONES void residuals(std::size_t m, double c1, double c2,
                                   const double* __restrict xw1, const double* __restrict xw2,
                                   const double* __restrict xw3, const double* __restrict y,
                                   const double* __restrict wt, double* __restrict yc,
                                   double* __restrict fvec) {
  for (std::size_t i = 0; i < m; ++i) {
    yc[i] = ((xw3[i] * c2) * c2 + xw2[i] * c2) + xw1[i] + c1;
    fvec[i] = (yc[i] - y[i]) * wt[i];
  }
}

// The correlation terms at every X, each power once per point, shared by the rows.
void XWTERM(VpFitter::Work& w) {
  static_assert(VP_EXPONENTS == std::array{1.0, 1.5, 2.5, 5.0}, "the powers the fit forms");
  vp_series_powers(w.M, w.X.data(), w.X15.data(), w.X25.data(), w.X5.data());
  terms(w.M, w.X.data(), w.X15.data(), w.X25.data(), w.X5.data(), w.XW1.data(), w.XW2.data(),
        w.XW3.data());
}

// The residual function the solver calls; the work comes back through its context.
int VPFCN(void* context, int /*m*/, int /*n*/, const double* C, double* FVEC, int /*iflag*/) {
  auto& w = *static_cast<VpFitter::Work*>(context);
  residuals(w.M, C[0], C[1], w.XW1.data(), w.XW2.data(), w.XW3.data(), w.Y, w.WT, w.YC.data(),
            FVEC);
  return 0;  // never asks the solver to stop
}

// DP = PCALC - P, PDEV = 100 DP / P and R1 = 100 (YC - Y) / Y (0 where Y is 0).
ZELTA_VECTOR_CLONES void deviations(std::size_t m, const double* __restrict pcalc,
                                    const double* __restrict p, const double* __restrict yc,
                                    const double* __restrict y, double* __restrict dp,
                                    double* __restrict pdev, double* __restrict r1) {
  for (std::size_t j = 0; j < m; ++j) {
    dp[j] = pcalc[j] - p[j];
    pdev[j] = 100.0 * dp[j] / p[j];
    const double r = yc[j] - y[j];
    // The quotient is formed for every point (a NaN or infinity where Y is 0 is not
    // used), so that the loop has no branch.
    const double q = 100.0 * r / y[j];
    r1[j] = y[j] != 0.0 ? q : 0.0;
  }
}

// Statistics over all M points, whatever their weights; fills PCALC, DP and PDEV from
// YC.
FitStats fit_statistics(VpFitter::Work& w) {
  FitStats s;
  s.N = static_cast<std::int32_t>(w.M);
  const std::size_t m = w.M;
  const double* P = w.P;
  const double* Y = w.Y;
  // The exponentials in a loop of their own: around a call every running sum would be
  // kept in memory, not in a register.
  for (std::size_t j = 0; j < m; ++j) w.PCALC[j] = std::exp(w.YC[j]);
  // The deviations and every division in a loop without sums, which vectorises; a point
  // with ln P = 0 gives 0 for its relative deviation of ln P, which adds nothing to a sum
  // of squares that starts at +0 (the same bits as leaving it out).
  double* R1 = w.R1Y.data();
  deviations(m, w.PCALC.data(), P, w.YC.data(), Y, w.DP.data(), w.PDEV.data(), R1);
  // The sums in the points' order, as before.
  double sum_p = 0, sum_y = 0, sum_1p = 0, sum_abs = 0, sum_bias = 0, sum_1y = 0;
  for (std::size_t j = 0; j < m; ++j) {
    const double r = w.YC[j] - Y[j];
    sum_p += w.DP[j] * w.DP[j];
    sum_y += r * r;
    sum_1p += w.PDEV[j] * w.PDEV[j];
    sum_abs += std::fabs(w.PDEV[j]);
    sum_bias += w.PDEV[j];
    sum_1y += R1[j] * R1[j];
  }
  if (s.N <= 0) return s;
  const double n = s.N;
  s.RMSY = std::sqrt(sum_y / n);
  s.RMS1Y = std::sqrt(sum_1y / n);
  s.RMSP = std::sqrt(sum_p / n);
  s.RMS1P = std::sqrt(sum_1p / n);
  s.AAD1P = sum_abs / n;
  s.BIAS1P = sum_bias / n;
  return s;
}

// LMDIF1 on VPFCN: lmdif1's own settings (ftol = xtol = TOLFIT, gtol 0, 600
// evaluations, scaling from the Jacobian's column norms, step bound factor 100, no
// printing) but epsfcn 5e-16: lmdif1 would difference with the library's 2.2e-16, a
// smaller step. The work array is carved as lmdif1 carves it: diag, qtf, wa1 to wa3
// (n each), wa4 (m), then the m-by-n Jacobian.
FitInfo LMDIF1(VpFitter::Work& w, FitCoef& C) {
  const int m = static_cast<int>(w.M);
  const int n = kFitCoefs;
  double* wa = w.wa.data();
  int nfev = 0;
  const int info = __cminpack_func__(lmdif)(VPFCN, &w, m, n, C.data(), w.fvec.data(), TOLFIT,
                                            TOLFIT, 0.0, 200 * (n + 1), kFitEpsilon, wa, 1, 100.0,
                                            0, &nfev, wa + 5 * n + m, m, w.iwa.data(), wa + n,
                                            wa + 2 * n, wa + 3 * n, wa + 4 * n, wa + 5 * n);
  return fit_info(info);
}

}  // namespace

FitInfo fit_info(int lmdif_info) {
  if (lmdif_info == 8) return FitInfo::orthogonal;
  return static_cast<FitInfo>(lmdif_info);
}

std::string_view fit_info_text(FitInfo info) {
  switch (info) {
    case FitInfo::improper_input: return "improper input parameters";
    case FitInfo::sum_converged: return "relative reduction of the sum of squares within tolerance";
    case FitInfo::coef_converged: return "relative change of the coefficients within tolerance";
    case FitInfo::both_converged: return "sum of squares and coefficients within tolerance";
    case FitInfo::orthogonal: return "residuals orthogonal to the Jacobian";
    case FitInfo::too_many_calls: return "600 residual evaluations reached";
    case FitInfo::sum_tol_too_small: return "tolerance too small for the sum of squares";
    case FitInfo::coef_tol_too_small: return "tolerance too small for the coefficients";
  }
  return static_cast<int>(info) < 0 ? "run aborted" : "unknown exit code";
}

double fit_pc(const FitCoef& C) { return std::exp(std::log(10.0) * C[1] + C[0]); }

double grid_tc(double base, double step, std::int32_t k) {
  return base + static_cast<double>(k) * step;
}

VpFitter::VpFitter() : work_(std::make_unique<Work>()) { work_->make_room(kMaxFitPoints); }
VpFitter::~VpFitter() = default;

FitAtTc VpFitter::fit(const FitPoints& points, FitCoef& C, TemperatureUnit TUNIT, double Tc) {
  Work& w = *work_;
  w.points = &points;
  w.P = points.P_.data();
  w.Y = points.Y_.data();
  w.WT = points.WT_.data();
  w.M = 0;
  FitAtTc out;
  const std::size_t m = points.size();
  w.make_room(m);
  // The temperatures in kelvin once per point set and unit, not at every Tc.
  const Work::Kelvin held{points.stamp_, TUNIT, m, points.T_.data()};
  if (!(w.kelvin == held)) {
    const TemperatureUnitRow& unit = unit_row(TUNIT);
    kelvin(m, points.T_.data(), unit.unit_offset, unit.per_kelvin, unit.kelvin_offset, w.TK.data());
    w.kelvin = held;
  }
  const bool refused = reduced(m, w.TK.data(), Tc, w.X.data());
  // The first point the correlation cannot take at this Tc, in the order read.
  for (std::size_t k = 0; refused && k < m; ++k) {
    const bool above = w.TK[k] > Tc;
    if (!above && w.X[k] < 1.0) continue;
    out.status = above ? FitAtTc::Status::above_tc : FitAtTc::Status::at_or_below_0K;
    out.point = static_cast<int>(k);
    out.T_K = w.TK[k];
    return out;
  }
  w.M = points.size();
  XWTERM(w);
  out.INFO = LMDIF1(w, C);
  out.Pc = fit_pc(C);
  out.om = C[1];
  out.stats = fit_statistics(w);
  return out;
}

FittedPoint VpFitter::fitted(std::size_t j) const {
  const Work& w = *work_;
  const FitPoints& p = *w.points;
  return {p.T_[j], p.P_[j], w.PCALC[j], w.DP[j], w.PDEV[j], p.WT_[j], p.ID_[j]};
}

}  // namespace zelta
