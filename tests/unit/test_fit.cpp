#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "core/correlation.hpp"
#include "core/fit.hpp"
#include "core/units.hpp"

namespace zelta {
namespace {

constexpr TemperatureUnit kKelvin = TemperatureUnit::kelvin;
constexpr TemperatureUnit kCelsius = TemperatureUnit::celsius;

// Points the correlation itself gives at (Tc, Pc, om), T in kelvin.
FitPoints generated(double Tc, double Pc, double om, const std::vector<double>& Tr,
                    std::int32_t id = 1) {
  FitPoints d(FitPoints::kUnbounded);
  for (double tr : Tr) d.add(tr * Tc, Pc * VPRED(VPCOEF, 1.0 - tr, om), id);
  return d;
}

std::vector<double> reduced_range(double from, double to, int n) {
  std::vector<double> tr;
  for (int i = 0; i < n; ++i) tr.push_back(from + (to - from) * i / (n - 1));
  return tr;
}

TEST(FitPoints, StoresWeightAndStopsAt300) {
  FitPoints d;
  EXPECT_TRUE(d.add(300.0, 760.0, 3));
  EXPECT_TRUE(d.add(310.0, 1.0, -3));
  EXPECT_EQ(d.size(), 2u);
  EXPECT_EQ(d.weight(0), 1.0);
  EXPECT_EQ(d.weight(1), 0.0);
  EXPECT_EQ(d[1].T, 310.0);
  EXPECT_EQ(d[1].P, 1.0);
  EXPECT_EQ(d[1].ID, -3);
  for (int i = 2; i < kMaxFitPoints; ++i) ASSERT_TRUE(d.add(300.0 + i, 100.0, 1));
  EXPECT_FALSE(d.add(999.0, 100.0, 1));
  EXPECT_EQ(d.size(), static_cast<std::size_t>(kMaxFitPoints));
  d.clear();
  EXPECT_TRUE(d.empty());
  // The commands' and the module's points have no such bound.
  FitPoints any(FitPoints::kUnbounded);
  for (int i = 0; i < 2 * kMaxFitPoints; ++i) ASSERT_TRUE(any.add(300.0 + i, 100.0, 1));
  EXPECT_EQ(any.size(), 2u * kMaxFitPoints);
}

// More points than the menus' 300 are fitted as they come: the last one counts.
TEST(VpFitter, FitsMorePointsThanTheMenusHold) {
  const auto tr = reduced_range(0.4, 0.95, 2 * kMaxFitPoints + 1);
  FitPoints many = generated(540.2, 20551.7, 0.35, tr);
  many.add(0.5 * 540.2, 1e-300, 1);  // far off the curve, beyond the 300th
  VpFitter fitter;
  FitCoef C = kFitStart;
  const FitAtTc r = fitter.fit(many, C, TemperatureUnit::kelvin, 540.2);
  ASSERT_EQ(r.status, FitAtTc::Status::fitted);
  EXPECT_EQ(r.stats.N, 2 * kMaxFitPoints + 2);
  EXPECT_GT(r.stats.RMS1Y, 1.0);
  EXPECT_EQ(fitter.fitted(many.size() - 1).P, 1e-300);
}

// The model ln P the solver evaluated last at point tau, from the series terms at C.
double model(double tau, const FitCoef& C) {
  const double xw1 = VPTERM(VPCOEF[0], tau);
  const double xw2 = std::log(10.0) + VPTERM(VPCOEF[1], tau);
  const double xw3 = VPTERM(VPCOEF[2], tau);
  return ((xw3 * C[1]) * C[1] + xw2 * C[1]) + xw1 + C[0];
}

// With every point weighted zero all residuals are 0: the solver stops at its first
// gradient test, leaving C as it was, and its last evaluation is the Jacobian's step in
// C(2). So the fit's vectorised terms and residuals (on whichever vector unit the
// processor has, with their own powers of X) can be held to VPTERM bit for bit.
FitCoef last_evaluated(const FitCoef& start) {
  return {start[0], start[1] + TOLFIT * std::fabs(start[1])};
}

TEST(VpFitter, ModelHasTheBitsOfVptermAllOverTheRange) {
  constexpr double Tc = 1000.0;
  std::mt19937_64 rng(1);
  std::uniform_real_distribution<double> uniform(0.0, 1.0);
  VpFitter fitter;
  const FitCoef start = {7.25, 0.45};
  for (int batch = 0; batch < 40; ++batch) {
    FitPoints d;
    for (int i = 0; i < kMaxFitPoints; ++i) {
      const double tau = batch % 2 ? uniform(rng) : std::ldexp(uniform(rng), -batch);
      d.add(Tc * (1.0 - tau), 100.0, -1);
    }
    FitCoef C = start;
    const FitAtTc r = fitter.fit(d, C, kKelvin, Tc);
    ASSERT_EQ(r.status, FitAtTc::Status::fitted);
    ASSERT_EQ(C, start);
    for (std::size_t i = 0; i < d.size(); ++i) {
      const double tau = 1.0 - TUTOK(kKelvin, d[i].T) / Tc;
      ASSERT_EQ(fitter.fitted(i).PCALC, std::exp(model(tau, last_evaluated(start)))) << tau;
    }
  }
}

// What lets XWTERM skip the first power: the library's pow, called for real (the
// exponent hidden from the compiler), returns tau itself for tau**1.
TEST(Xwterm, PowToTheFirstIsExact) {
  volatile double one = 1.0;
  std::mt19937_64 rng(2);
  for (int i = 0; i < 200000; ++i) {
    const std::uint64_t bits = rng() & 0x7fefffffffffffffULL;  // finite, positive
    double tau;
    std::memcpy(&tau, &bits, sizeof tau);
    if (i % 2) tau = std::uniform_real_distribution<double>(0.0, 1.0)(rng);
    ASSERT_EQ(std::pow(tau, one), tau) << tau;
    ASSERT_EQ(std::pow(-tau, one), -tau) << tau;
  }
}

TEST(GridTc, IsBasePlusKTimesSize) {
  struct Case {
    double base, size;
    std::int32_t k;
    double expected;
  };
  const Case cases[] = {
      {500.0, 5.0, -2, 490.0},
      {500.0, 5.0, -1, 495.0},
      {500.0, 5.0, 0, 500.0},
      {500.0, 5.0, 1, 505.0},
      {500.0, 5.0, 2, 510.0},
      // A running sum from base - 3*0.1 gives 500.00000000000006 in the middle.
      {500.0, 0.1, 0, 500.0},
      // And from 126.74 - 5.57 it gives 126.73999999999998.
      {126.74, 5.57, 0, 126.74},
      {126.74, 0.0, 0, 126.74},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.base << " " << c.size << " k=" << c.k);
    EXPECT_EQ(grid_tc(c.base, c.size, c.k), c.expected);
  }
}

// A data point exactly at the typed base is at Tc, not above it.
TEST(VpFitter, AcceptsAPointAtExactlyTheGridBase) {
  FitPoints d = generated(500.0, 20000.0, 0.3, reduced_range(0.6, 0.95, 10));
  d.add(500.0, 20000.0, 1);
  FitCoef C = kFitStart;
  VpFitter fitter;
  const FitAtTc r = fitter.fit(d, C, kKelvin, grid_tc(500.0, 0.1, 0));
  EXPECT_EQ(r.status, FitAtTc::Status::fitted);
  EXPECT_EQ(r.stats.N, 11);
}

TEST(VpFitter, ReportsTheFirstPointAboveTc) {
  FitPoints d;
  d.add(200.0, 100.0, 1);  // 473.15 K
  d.add(250.0, 500.0, 1);  // 523.15 K
  d.add(230.0, 300.0, 1);  // 503.15 K
  FitCoef C = kFitStart;
  VpFitter fitter;
  const FitAtTc r = fitter.fit(d, C, kCelsius, 500.0);
  ASSERT_EQ(r.status, FitAtTc::Status::above_tc);
  EXPECT_EQ(r.point, 1);
  EXPECT_EQ(r.T_K, TUTOK(kCelsius, 250.0));
  EXPECT_EQ(C, kFitStart);
}

TEST(VpFitter, RefusesPointsAtOrBelowZeroKelvinAndLeavesC) {
  struct Case {
    const char* what;
    double t_C;
  };
  const Case cases[] = {{"exactly 0 K", -273.15f}, {"below 0 K", -300.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FitPoints d;
    d.add(100.0, 1000.0, 1);
    d.add(c.t_C, 1.0, 1);
    FitCoef C = kFitStart;
    VpFitter fitter;
    const FitAtTc r = fitter.fit(d, C, kCelsius, 500.0);
    ASSERT_EQ(r.status, FitAtTc::Status::at_or_below_0K);
    EXPECT_EQ(r.point, 1);
    EXPECT_EQ(C, kFitStart);
  }
}

struct RecoverCase {
  const char* what;
  double Tc, Pc, om, tr_from, tr_to;
  int n;
};

TEST(VpFitter, RecoversPcAndOmFromGeneratedPoints) {
  const RecoverCase cases[] = {
      {"n-heptane-like", 540.2, 20551.7, 0.35, 0.35, 0.98, 30},
      {"methane-like", 190.56, 34525.0, 0.011, 0.5, 0.99, 12},
      {"heavy", 900.0, 4000.0, 1.2, 0.4, 0.9, 300},
      {"two points", 400.0, 30000.0, 0.2, 0.6, 0.9, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FitPoints d = generated(c.Tc, c.Pc, c.om, reduced_range(c.tr_from, c.tr_to, c.n));
    FitCoef C = kFitStart;
    VpFitter fitter;
    const FitAtTc r = fitter.fit(d, C, kKelvin, c.Tc);
    ASSERT_EQ(r.status, FitAtTc::Status::fitted);
    EXPECT_GE(static_cast<int>(r.INFO), 1);
    EXPECT_LE(static_cast<int>(r.INFO), 4);
    EXPECT_NEAR(r.Pc, c.Pc, 1e-8 * c.Pc);
    EXPECT_NEAR(r.om, c.om, 1e-8 * c.om);
    EXPECT_EQ(r.om, C[1]);
    EXPECT_EQ(r.Pc, fit_pc(C));
    EXPECT_LT(r.stats.RMS1P, 1e-6);
    EXPECT_EQ(r.stats.N, c.n);
  }
}

// Every residual is 0: the solver stops at its first gradient test, leaving C as it
// was, and the statistics come from its last evaluation, the Jacobian's step in C(2).
TEST(VpFitter, AllNegativeIndexesLeaveCUnchanged) {
  FitPoints d = generated(500.0, 20000.0, 0.3, reduced_range(0.6, 0.95, 8), -1);
  const FitCoef start = {7.25, 0.45};
  FitCoef C = start;
  VpFitter fitter;
  const FitAtTc r = fitter.fit(d, C, kKelvin, 500.0);
  ASSERT_EQ(r.status, FitAtTc::Status::fitted);
  EXPECT_EQ(r.INFO, FitInfo::orthogonal);
  EXPECT_EQ(C, start);
  for (std::size_t i = 0; i < d.size(); ++i) {
    const double tau = 1.0 - d[i].T / 500.0;
    EXPECT_EQ(fitter.fitted(i).PCALC, std::exp(model(tau, last_evaluated(start))));
    EXPECT_EQ(fitter.fitted(i).WT, 0.0);
  }
  EXPECT_EQ(r.stats.N, 8);
  EXPECT_GT(r.stats.RMS1P, 0.0);
}

// Weighted-zero points stay in the statistics but do not move the fit.
TEST(VpFitter, ZeroWeightPointsDoNotMoveTheFit) {
  FitPoints clean = generated(540.2, 20551.7, 0.35, reduced_range(0.4, 0.95, 20));
  FitPoints noisy = clean;
  noisy.add(0.7 * 540.2, 5000.0, -4);  // far off the curve, weight 0
  FitCoef C1 = kFitStart, C2 = kFitStart;
  VpFitter fitter;
  const FitAtTc a = fitter.fit(clean, C1, kKelvin, 540.2);
  const FitAtTc b = fitter.fit(noisy, C2, kKelvin, 540.2);
  EXPECT_EQ(C1, C2);
  EXPECT_EQ(b.stats.N, 21);
  EXPECT_GT(b.stats.RMS1P, 1.0);
  EXPECT_LT(a.stats.RMS1P, 1e-6);
}

// Each fit starts from what the previous one left: a second fit at the same Tc
// starts at the answer and needs almost nothing.
TEST(VpFitter, CarriesCFromOneFitToTheNext) {
  FitPoints d = generated(540.2, 20551.7, 0.35, reduced_range(0.4, 0.95, 20));
  FitCoef C = kFitStart;
  VpFitter fitter;
  fitter.fit(d, C, kKelvin, 560.0);
  const FitCoef after_first = C;
  EXPECT_NE(after_first, kFitStart);
  // From a fresh start the 540.2 fit gives the same answer as from the carried C,
  // to the tolerance, but not necessarily the same bits: the start matters.
  FitCoef fresh = kFitStart;
  fitter.fit(d, fresh, kKelvin, 540.2);
  fitter.fit(d, C, kKelvin, 540.2);
  EXPECT_NEAR(C[0], fresh[0], 1e-9 * std::fabs(fresh[0]));
  EXPECT_NEAR(C[1], fresh[1], 1e-9 * fresh[1]);
  const FitCoef converged = C;
  const FitAtTc again = fitter.fit(d, C, kKelvin, 540.2);
  EXPECT_NEAR(C[0], converged[0], 1e-12 * std::fabs(converged[0]));
  EXPECT_NEAR(C[1], converged[1], 1e-12 * converged[1]);
  EXPECT_GE(static_cast<int>(again.INFO), 1);
  EXPECT_LE(static_cast<int>(again.INFO), 4);
}

// The statistics of the solver's last evaluation over every point, weighted or not.
TEST(FitStatistics, FollowTheirDefinitions) {
  const double Tc = 500.0;
  const double taus[] = {0.3, 0.25, 0.4};
  const double P[] = {100.0, 1.0, 50.0};  // ln 1 = 0: nothing to RMS1Y, but counted in N
  FitPoints d;
  for (int j = 0; j < 3; ++j) d.add(Tc * (1.0 - taus[j]), P[j], -2);
  const FitCoef start = {4.0, 0.3};
  FitCoef C = start;
  VpFitter fitter;
  const FitAtTc r = fitter.fit(d, C, kKelvin, Tc);
  ASSERT_EQ(r.status, FitAtTc::Status::fitted);
  double sum_y = 0, sum_1y = 0, sum_p = 0, sum_1p = 0, sum_abs = 0, sum_bias = 0;
  for (std::size_t j = 0; j < 3; ++j) {
    const double yc = model(1.0 - d[j].T / Tc, last_evaluated(start));
    const double pcalc = std::exp(yc);
    const FittedPoint f = fitter.fitted(j);
    EXPECT_EQ(f.T, d[j].T);
    EXPECT_EQ(f.P, P[j]);
    EXPECT_EQ(f.ID, -2);
    EXPECT_NEAR(f.PCALC, pcalc, 1e-12 * pcalc);
    EXPECT_NEAR(f.DP, pcalc - P[j], 1e-12 * P[j]);
    EXPECT_NEAR(f.PDEV, 100 * (pcalc - P[j]) / P[j], 1e-10);
    const double res = yc - std::log(P[j]);
    sum_y += res * res;
    if (j != 1) sum_1y += (100 * res / std::log(P[j])) * (100 * res / std::log(P[j]));
    sum_p += (pcalc - P[j]) * (pcalc - P[j]);
    const double pdev = 100 * (pcalc - P[j]) / P[j];
    sum_1p += pdev * pdev;
    sum_abs += std::fabs(pdev);
    sum_bias += pdev;
  }
  const FitStats& s = r.stats;
  EXPECT_EQ(s.N, 3);
  EXPECT_NEAR(s.RMSY, std::sqrt(sum_y / 3), 1e-12);
  EXPECT_NEAR(s.RMS1Y, std::sqrt(sum_1y / 3), 1e-10);
  EXPECT_NEAR(s.RMSP, std::sqrt(sum_p / 3), 1e-10);
  EXPECT_NEAR(s.RMS1P, std::sqrt(sum_1p / 3), 1e-10);
  EXPECT_NEAR(s.AAD1P, sum_abs / 3, 1e-10);
  EXPECT_NEAR(s.BIAS1P, sum_bias / 3, 1e-10);
  EXPECT_GT(s.BIAS1P, 1.0);  // the cases above do not cancel out
}

// lmdif's codes as lmdif1 reports them: its 8 (the gradient's tolerance too small,
// which with gtol = 0 is orthogonality to machine precision) is the 4 the report prints.
TEST(FitInfo, IsLmdif1sCodeForEveryLmdifCode) {
  struct Case {
    int lmdif;
    FitInfo expected;
  };
  const Case cases[] = {
      {0, FitInfo::improper_input},    {1, FitInfo::sum_converged},
      {2, FitInfo::coef_converged},    {3, FitInfo::both_converged},
      {4, FitInfo::orthogonal},        {5, FitInfo::too_many_calls},
      {6, FitInfo::sum_tol_too_small}, {7, FitInfo::coef_tol_too_small},
      {8, FitInfo::orthogonal},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lmdif);
    EXPECT_EQ(fit_info(c.lmdif), c.expected);
    EXPECT_FALSE(fit_info_text(fit_info(c.lmdif)).empty());
  }
  EXPECT_EQ(fit_info_text(fit_info(-1)), "run aborted");
  EXPECT_EQ(TOLFIT, std::sqrt(5e-16));
}

}  // namespace
}  // namespace zelta
