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
FitData generated(double Tc, double Pc, double om, const std::vector<double>& Tr,
                  std::int32_t id = 1) {
  FitData d;
  for (double tr : Tr) d.add(tr * Tc, Pc * VPRED(VPCOEF, 1.0 - tr, om), id);
  return d;
}

std::vector<double> reduced_range(double from, double to, int n) {
  std::vector<double> tr;
  for (int i = 0; i < n; ++i) tr.push_back(from + (to - from) * i / (n - 1));
  return tr;
}

TEST(FitData, StoresWeightAndLogAndStopsAt300) {
  FitData d;
  EXPECT_TRUE(d.add(300.0, 760.0, 3));
  EXPECT_TRUE(d.add(310.0, 1.0, -3));
  EXPECT_EQ(d.M, 2);
  EXPECT_EQ(d.WT[0], 1.0);
  EXPECT_EQ(d.WT[1], 0.0);
  EXPECT_EQ(d.ID[1], -3);
  EXPECT_EQ(d.Y[0], std::log(760.0));
  EXPECT_EQ(d.Y[1], 0.0);
  for (int i = 2; i < kMaxFitPoints; ++i) ASSERT_TRUE(d.add(300.0 + i, 100.0, 1));
  EXPECT_FALSE(d.add(999.0, 100.0, 1));
  EXPECT_EQ(d.M, kMaxFitPoints);
}

TEST(Xwterm, HasTheBitsOfVpterm) {
  FitData d;
  const double taus[] = {0.0, 1e-9, 0.001, 0.05, 0.3, 0.5, 0.7, 0.9, 0.999};
  for (double tau : taus) {
    d.add(1.0, 1.0, 1);
    d.X[static_cast<std::size_t>(d.M - 1)] = tau;
  }
  XWTERM(d);
  const double ln10 = std::log(10.0);
  for (std::size_t i = 0; i < static_cast<std::size_t>(d.M); ++i) {
    SCOPED_TRACE(testing::Message() << "tau=" << d.X[i]);
    EXPECT_EQ(d.XW1[i], VPTERM(VPCOEF[0], d.X[i]));
    EXPECT_EQ(d.XW2[i], ln10 + VPTERM(VPCOEF[1], d.X[i]));
    EXPECT_EQ(d.XW3[i], VPTERM(VPCOEF[2], d.X[i]));
  }
}

// XWTERM takes tau**1 as tau itself, and runs on whichever vector unit the processor
// has: over tau all across (0, 1) it must still give every bit VPTERM gives.
TEST(Xwterm, HasTheBitsOfVptermAllOverTheRange) {
  std::mt19937_64 rng(1);
  std::uniform_real_distribution<double> uniform(0.0, 1.0);
  FitData d;
  for (int i = 0; i < kMaxFitPoints; ++i) d.add(1.0, 1.0, 1);
  const double ln10 = std::log(10.0);
  for (int batch = 0; batch < 40; ++batch) {
    for (auto& x : d.X) x = batch % 2 ? uniform(rng) : std::ldexp(uniform(rng), -batch);
    XWTERM(d);
    for (std::size_t i = 0; i < d.X.size(); ++i) {
      ASSERT_EQ(d.XW1[i], VPTERM(VPCOEF[0], d.X[i])) << d.X[i];
      ASSERT_EQ(d.XW2[i], ln10 + VPTERM(VPCOEF[1], d.X[i])) << d.X[i];
      ASSERT_EQ(d.XW3[i], VPTERM(VPCOEF[2], d.X[i])) << d.X[i];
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

TEST(Vpfcn, SumsInTheModelsOrderAndWeightsTheResidual) {
  FitData d;
  d.add(1.0, 50.0, 1);
  d.add(1.0, 50.0, -1);
  for (std::size_t i = 0; i < 2; ++i) {
    d.XW1[i] = -3.1;
    d.XW2[i] = 0.7;
    d.XW3[i] = 0.013;
  }
  const double C[2] = {6.4, 0.31};
  double fvec[2];
  VPFCN(d, C, fvec);
  const double yc = ((0.013 * 0.31) * 0.31 + 0.7 * 0.31) + -3.1 + 6.4;
  EXPECT_EQ(d.YC[0], yc);
  EXPECT_EQ(d.YC[1], yc);
  EXPECT_EQ(fvec[0], yc - std::log(50.0));
  EXPECT_EQ(fvec[1], 0.0);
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
  FitData d = generated(500.0, 20000.0, 0.3, reduced_range(0.6, 0.95, 10));
  d.add(500.0, 20000.0, 1);
  FitCoef C = kFitStart;
  VpFitter fitter;
  const FitAtTc r = fitter.fit(d, C, kKelvin, grid_tc(500.0, 0.1, 0));
  EXPECT_EQ(r.status, FitAtTc::Status::fitted);
  EXPECT_EQ(d.X[10], 0.0);
}

TEST(VpFitter, ReportsTheFirstPointAboveTc) {
  FitData d;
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
    FitData d;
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
    FitData d = generated(c.Tc, c.Pc, c.om, reduced_range(c.tr_from, c.tr_to, c.n));
    FitCoef C = kFitStart;
    VpFitter fitter;
    const FitAtTc r = fitter.fit(d, C, kKelvin, c.Tc);
    ASSERT_EQ(r.status, FitAtTc::Status::fitted);
    EXPECT_GE(r.INFO, 1);
    EXPECT_LE(r.INFO, 4);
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
  FitData d = generated(500.0, 20000.0, 0.3, reduced_range(0.6, 0.95, 8), -1);
  const FitCoef start = {7.25, 0.45};
  FitCoef C = start;
  VpFitter fitter;
  const FitAtTc r = fitter.fit(d, C, kKelvin, 500.0);
  ASSERT_EQ(r.status, FitAtTc::Status::fitted);
  EXPECT_EQ(r.INFO, 4);
  EXPECT_EQ(C, start);
  const double stepped = start[1] + TOLFIT * std::fabs(start[1]);
  for (std::size_t i = 0; i < static_cast<std::size_t>(d.M); ++i) {
    const double yc = ((d.XW3[i] * stepped) * stepped + d.XW2[i] * stepped) + d.XW1[i] + start[0];
    EXPECT_EQ(d.YC[i], yc);
    EXPECT_EQ(d.PCALC[i], std::exp(yc));
  }
  EXPECT_EQ(r.stats.N, 8);
  EXPECT_GT(r.stats.RMS1P, 0.0);
}

// Weighted-zero points stay in the statistics but do not move the fit.
TEST(VpFitter, ZeroWeightPointsDoNotMoveTheFit) {
  FitData clean = generated(540.2, 20551.7, 0.35, reduced_range(0.4, 0.95, 20));
  FitData noisy = clean;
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
  FitData d = generated(540.2, 20551.7, 0.35, reduced_range(0.4, 0.95, 20));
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
  EXPECT_GE(again.INFO, 1);
  EXPECT_LE(again.INFO, 4);
}

TEST(FitStatistics, FollowTheirDefinitions) {
  FitData d;
  d.add(1.0, 100.0, 1);
  d.add(1.0, 1.0, -2);  // ln P = 0: nothing to RMS1Y, but counted in N
  d.add(1.0, 50.0, 1);
  d.YC[0] = std::log(110.0);
  d.YC[1] = std::log(0.9);
  d.YC[2] = std::log(45.0);
  const FitStats s = fit_statistics(d);
  EXPECT_EQ(s.N, 3);
  EXPECT_NEAR(d.PCALC[0], 110.0, 1e-12);
  EXPECT_NEAR(d.DP[1], -0.1, 1e-12);
  EXPECT_NEAR(d.PDEV[2], -10.0, 1e-12);
  const double r[] = {std::log(1.1), std::log(0.9), std::log(0.9)};
  EXPECT_NEAR(s.RMSY, std::sqrt((r[0] * r[0] + r[1] * r[1] + r[2] * r[2]) / 3), 1e-14);
  const double r1[] = {100 * r[0] / std::log(100.0), 100 * r[2] / std::log(50.0)};
  EXPECT_NEAR(s.RMS1Y, std::sqrt((r1[0] * r1[0] + r1[1] * r1[1]) / 3), 1e-12);
  EXPECT_NEAR(s.RMSP, std::sqrt((100.0 + 0.01 + 25.0) / 3), 1e-10);
  EXPECT_NEAR(s.RMS1P, 10.0, 1e-10);
  EXPECT_NEAR(s.AAD1P, 10.0, 1e-10);
  EXPECT_NEAR(s.BIAS1P, -10.0 / 3, 1e-10);
}

TEST(FitInfo, HasATextForEveryCode) {
  for (int info = -1; info <= 7; ++info) EXPECT_FALSE(fit_info_text(info).empty()) << info;
  EXPECT_EQ(TOLFIT, std::sqrt(5e-16));
}

}  // namespace
}  // namespace zelta
