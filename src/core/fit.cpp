#include "core/fit.hpp"

#include <cminpack.h>

#include <cmath>

#include "core/correlation.hpp"
#include "core/powers.hpp"
#include "core/units.hpp"

namespace zelta {

const double TOLFIT = std::sqrt(kFitEpsilon);

namespace {

// The solver hands the data back through its context pointer.
int vpfcn_trampoline(void* context, int /*m*/, int /*n*/, const double* x, double* fvec,
                     int /*iflag*/) {
  VPFCN(*static_cast<FitData*>(context), x, fvec);
  return 0;  // never asks the solver to stop
}

}  // namespace

bool FitData::add(double T_data, double P_data, std::int32_t id) {
  if (M >= kMaxFitPoints) return false;
  const auto k = static_cast<std::size_t>(M++);
  T[k] = T_data;
  P[k] = P_data;
  ID[k] = id;
  WT[k] = id < 0 ? 0.0 : 1.0;
  Y[k] = std::log(P_data);
  return true;
}

namespace {

// The two loops that run over every point many times per fit come in an AVX2 and a
// baseline version, picked at load time. Either does the same IEEE operations lane by
// lane (the core is built without contraction into fused multiply-adds), so the bits do
// not depend on the processor.
#define ZELTA_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))

// The terms from the powers of X, on plain arrays so that the loop vectorises: no call
// in it, and restrict-qualified parameters (which the compiler honours, unlike restrict
// locals) spare it the run-time overlap checks.
ZELTA_VECTOR_CLONES void terms(std::size_t m, const double* __restrict x,
                               const double* __restrict x15, const double* __restrict x25,
                               const double* __restrict x5, double* __restrict xw1,
                               double* __restrict xw2, double* __restrict xw3) {
  const double ln10 = std::log(10.0);
  const VpRow& c0 = VPCOEF[0];
  const VpRow& c1 = VPCOEF[1];
  const VpRow& c2 = VPCOEF[2];
  for (std::size_t i = 0; i < m; ++i) {
    // Summed in the order VPTERM sums them, so every term has VPTERM's bits. tau**1 is
    // tau: the compiler folds pow(tau, 1.0) so, and pow, within an ulp of the exact
    // power, has nothing else to return.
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

}  // namespace

namespace {

// The powers of X for every point, vectorised; a point whose power lies too near a
// tie for the products to be sure of pow's rounding is marked, for pow to settle.
ZELTA_VECTOR_CLONES void series_powers(std::size_t m, const double* __restrict x,
                                       double* __restrict x15, double* __restrict x25,
                                       double* __restrict x5, std::uint64_t* __restrict ask) {
  for (std::size_t i = 0; i < m; ++i) {
    // powers::exacts spelled out on scalars: a loop over its aggregate does not vectorise.
    using namespace powers;
    const double tau = x[i];
    const Exact r = root(tau);
    const Exact p15 = product(tau, r.p);
    const Exact t15 = rounded(p15.p, p15.e + tau * r.e);
    const Exact t25 = times(t15, tau);
    const Exact t2 = product(tau, tau);
    const Exact p4 = product(t2.p, t2.p);
    const Exact t4 = rounded(p4.p, p4.e + 2.0 * t2.p * t2.e);
    const Exact t5 = times(t4, tau);
    x15[i] = t15.p;
    x25[i] = t25.p;
    x5[i] = t5.p;
    ask[i] = ((in_range(tau) ^ 1U) * 7U) | near_tie(t15) | (near_tie(t25) << 1U) |
             (near_tie(t5) << 2U);
  }
}

}  // namespace

void XWTERM(FitData& d) {
  static_assert(VP_EXPONENTS == std::array{1.0, 1.5, 2.5, 5.0}, "the powers kept in FitData");
  const auto m = static_cast<std::size_t>(d.M);
  std::array<std::uint64_t, kMaxFitPoints> ask;
  series_powers(m, d.X.data(), d.X15.data(), d.X25.data(), d.X5.data(), ask.data());
  for (std::size_t i = 0; i < m; ++i) {
    if (ask[i] == 0) continue;
    if (ask[i] & 1U) d.X15[i] = std::pow(d.X[i], VP_EXPONENTS[1]);
    if (ask[i] & 2U) d.X25[i] = std::pow(d.X[i], VP_EXPONENTS[2]);
    if (ask[i] & 4U) d.X5[i] = std::pow(d.X[i], VP_EXPONENTS[3]);
  }
  terms(m, d.X.data(), d.X15.data(), d.X25.data(), d.X5.data(), d.XW1.data(), d.XW2.data(),
        d.XW3.data());
}

namespace {

// The residual loop on plain arrays, as the terms' loop.
ZELTA_VECTOR_CLONES void residuals(int m, double c1, double c2, const double* __restrict xw1,
                                   const double* __restrict xw2, const double* __restrict xw3,
                                   const double* __restrict y, const double* __restrict wt,
                                   double* __restrict yc, double* __restrict fvec) {
  for (int i = 0; i < m; ++i) {
    yc[i] = ((xw3[i] * c2) * c2 + xw2[i] * c2) + xw1[i] + c1;
    fvec[i] = (yc[i] - y[i]) * wt[i];
  }
}

}  // namespace

void VPFCN(FitData& d, const double* C, double* FVEC) {
  residuals(d.M, C[0], C[1], d.XW1.data(), d.XW2.data(), d.XW3.data(), d.Y.data(), d.WT.data(),
            d.YC.data(), FVEC);
}

std::string_view fit_info_text(int info) {
  switch (static_cast<FitInfo>(info)) {
    case FitInfo::improper_input:
      return "improper input parameters";
    case FitInfo::sum_converged:
      return "relative reduction of the sum of squares within tolerance";
    case FitInfo::coef_converged:
      return "relative change of the coefficients within tolerance";
    case FitInfo::both_converged:
      return "sum of squares and coefficients within tolerance";
    case FitInfo::orthogonal:
      return "residuals orthogonal to the Jacobian";
    case FitInfo::too_many_calls:
      return "600 residual evaluations reached";
    case FitInfo::sum_tol_too_small:
      return "tolerance too small for the sum of squares";
    case FitInfo::coef_tol_too_small:
      return "tolerance too small for the coefficients";
  }
  return info < 0 ? "run aborted" : "unknown exit code";
}

FitStats fit_statistics(FitData& d) {
  FitStats s;
  s.N = d.M;
  const auto m = static_cast<std::size_t>(d.M);
  // The exponentials in a loop of their own: around a call every running sum would be
  // kept in memory, not in a register.
  for (std::size_t j = 0; j < m; ++j) d.PCALC[j] = std::exp(d.YC[j]);
  // The deviations in a loop without sums, which vectorises.
  for (std::size_t j = 0; j < m; ++j) {
    d.DP[j] = d.PCALC[j] - d.P[j];
    d.PDEV[j] = 100.0 * d.DP[j] / d.P[j];
  }
  double sum_p = 0, sum_y = 0, sum_1p = 0, sum_abs = 0, sum_bias = 0, sum_1y = 0;
  for (std::size_t j = 0; j < m; ++j) {
    const double r = d.YC[j] - d.Y[j];
    sum_p += d.DP[j] * d.DP[j];
    sum_y += r * r;
    sum_1p += d.PDEV[j] * d.PDEV[j];
    sum_abs += std::fabs(d.PDEV[j]);
    sum_bias += d.PDEV[j];
    if (d.Y[j] != 0.0) {
      const double r1 = 100.0 * r / d.Y[j];
      sum_1y += r1 * r1;
    }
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

double fit_pc(const FitCoef& C) { return std::exp(std::log(10.0) * C[1] + C[0]); }

double grid_tc(double base, double size, std::int32_t k) {
  return base + static_cast<double>(k) * size;
}

int VpFitter::LMDIF1(FitData& d, FitCoef& C) {
  // lmdif1's own settings (ftol = xtol = TOLFIT, gtol 0, 600 evaluations, scaling from
  // the Jacobian's column norms, step bound factor 100, no printing) but epsfcn 5e-16:
  // lmdif1 would difference with the library's 2.2e-16, a smaller step. The work array
  // is carved as lmdif1 carves it: diag, qtf, wa1 to wa3 (n each), wa4 (m), then the
  // m-by-n Jacobian.
  const int m = d.M;
  const int n = kFitCoefs;
  double* wa = wa_.data();
  int nfev = 0;
  int info = __cminpack_func__(lmdif)(vpfcn_trampoline, &d, m, n, C.data(), fvec_.data(), TOLFIT,
                                      TOLFIT, 0.0, 200 * (n + 1), kFitEpsilon, wa, 1, 100.0, 0,
                                      &nfev, wa + 5 * n + m, m, iwa_.data(), wa + n, wa + 2 * n,
                                      wa + 3 * n, wa + 4 * n, wa + 5 * n);
  if (info == 8) info = 4;  // gtol too small: lmdif1 reports it as orthogonality
  return info;
}

FitAtTc VpFitter::fit(FitData& d, FitCoef& C, TemperatureUnit TUNIT, double Tc) {
  FitAtTc out;
  for (std::size_t k = 0; k < static_cast<std::size_t>(d.M); ++k) {
    const double T_K = TUTOK(TUNIT, d.T[k]);
    if (T_K > Tc) {
      out.status = FitAtTc::Status::above_tc;
      out.point = static_cast<int>(k);
      out.T_K = T_K;
      return out;
    }
    d.X[k] = 1.0 - T_K / Tc;
    if (!(d.X[k] < 1.0)) {
      out.status = FitAtTc::Status::at_or_below_0K;
      out.point = static_cast<int>(k);
      out.T_K = T_K;
      return out;
    }
  }
  XWTERM(d);
  out.INFO = LMDIF1(d, C);
  out.Pc = fit_pc(C);
  out.om = C[1];
  out.stats = fit_statistics(d);
  return out;
}

}  // namespace zelta
