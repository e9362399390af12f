// Tc between the grid points: Brent's minimiser alone, then the refined Tc of data the
// correlation gives at a known Tc with a little noise, its interval and the grids it
// cannot refine.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "core/correlation.hpp"
#include "core/fit.hpp"
#include "core/fit_grid.hpp"
#include "core/fit_refine.hpp"
#include "core/units.hpp"

namespace zelta {
namespace {

// Builds vapour-pressure points from the correlation at a known Tc, Pc and om, then checks that
// the search for the Tc of least squared error recovers them. The minimiser is first tried alone
// on plain curves. The other tests go through refined(), which fits a grid of Tc values and hands
// its rows to refine_tc, while ssr_at gives an independent sum of squares at a chosen Tc to hold
// the result against.
constexpr TemperatureUnit kKelvin = TemperatureUnit::kelvin;
constexpr double kTc = 540.2, kPc = 20600.0, kOm = 0.35;

TEST(BrentMinimum, FindsTheMinimumOfCurvesWithinTheTolerance) {
  struct Case {
    const char* what;
    double (*f)(double);
    double a, b, x;
  };
  const Case cases[] = {
      {"a parabola", [](double x) { return (x - 2.3) * (x - 2.3); }, 0.0, 5.0, 2.3},
      {"a cusp", [](double x) { return std::pow(std::fabs(x - 551.25), 1.5); }, 540.0, 560.0,
       551.25},
      {"a quartic near an end", [](double x) { return std::pow(x - 0.01, 4); }, 0.0, 1.0, 0.01},
      {"a cosine", [](double x) { return -std::cos(x); }, -1.0, 3.0, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int calls = 0;
    const double x = brent_minimum(
        [&](double t) {
          ++calls;
          return c.f(t);
        },
        c.a, c.b, 0.001);
    EXPECT_NEAR(x, c.x, 0.001);
    // Golden-section steps alone shrink the widest bracket, 20 wide, to 0.001 in about 21 calls,
    // so 60 leaves room yet catches a search that stalls.
    EXPECT_LE(calls, 60);
  }
}

// Points the correlation gives at (kTc, kPc, kOm) over Tr from 0.45 to 0.95, P times
// exp of a normal deviate of sd `noise`, from a fixed seed (Box-Muller on the engine's
// own integers, so the same on every library).
FitPoints noisy(int n, double noise, std::uint32_t seed = 7) {
  std::mt19937 engine(seed);
  // The added 0.5 keeps the result strictly between 0 and 1, so the logarithm below is never taken
  // of 0.
  auto uniform = [&] { return (static_cast<double>(engine()) + 0.5) / 4294967296.0; };
  FitPoints d;
  for (int i = 0; i < n; ++i) {
    // n must be at least 2, since n - 1 is the divisor.
    const double tr = 0.45 + 0.5 * i / (n - 1);
    const double z = std::sqrt(-2 * std::log(uniform())) * std::cos(2 * M_PI * uniform());
    d.add(tr * kTc, kPc * VPRED(VPCOEF, 1 - tr, kOm) * std::exp(noise * z), 1);
  }
  return d;
}

RefinedTc refined(const FitPoints& d, double base, double step, int count) {
  VpFitter fitter;
  FitCoef C = kFitStart;
  const auto grid = fit_grid(fitter, d, C, kKelvin, base, step, count);
  return refine_tc(fitter, d, kKelvin, grid);
}

// C is taken by value, so the fit starts from the caller's coefficients without changing them. The
// fit's status is dropped, so Tc must be one that can be fitted.
double ssr_at(const FitPoints& d, double Tc, FitCoef C) {
  VpFitter fitter;
  fitter.fit(d, C, kKelvin, Tc);
  return fit_uncertainty(d, kKelvin, Tc, C).SSR;
}

TEST(RefineTc, TheTrueTcLiesInTheIntervalThatNarrowsWithMorePoints) {
  double previous_width = INFINITY;
  for (const int n : {12, 48, 192}) {
    SCOPED_TRACE(n);
    const FitPoints d = noisy(n, 0.003);
    const RefinedTc r = refined(d, 540.0, 10.0, 4);
    ASSERT_EQ(r.status, RefinedTc::Status::refined);
    ASSERT_TRUE(r.interval_defined);
    ASSERT_TRUE(r.Tc_low && r.Tc_high);
    EXPECT_LT(*r.Tc_low, r.Tc);
    EXPECT_GT(*r.Tc_high, r.Tc);
    EXPECT_LE(*r.Tc_low, kTc);
    EXPECT_GE(*r.Tc_high, kTc);
    const double width = *r.Tc_high - *r.Tc_low;
    EXPECT_LT(width, previous_width);
    previous_width = width;
    // The ends are where the sum of squares crosses its limit.
    EXPECT_NEAR(ssr_at(d, *r.Tc_low, r.C), r.SSR_limit, 0.01 * (r.SSR_limit - r.u.SSR));
    // The allowance is 1% of the rise from the least sum to the limit: with a least of 1 and a
    // limit of 1.4 the end must come within 0.004.
    EXPECT_NEAR(ssr_at(d, *r.Tc_high, r.C), r.SSR_limit, 0.01 * (r.SSR_limit - r.u.SSR));
    EXPECT_EQ(r.u.N_weighted, n);
    EXPECT_TRUE(r.u.defined);
    EXPECT_NEAR(r.fit.om, kOm, 0.05);
  }
}

TEST(RefineTc, NoTcOfAFineGridAroundItHasALesserSumOfSquares) {
  const FitPoints d = noisy(40, 0.002, 11);
  const RefinedTc r = refined(d, 535.0, 5.0, 3);
  ASSERT_EQ(r.status, RefinedTc::Status::refined);
  const double at = r.u.SSR;
  EXPECT_NEAR(at, ssr_at(d, r.Tc, r.C), 1e-12 * at);
  double least = INFINITY, least_tc = 0;
  for (int k = -20; k <= 20; ++k) {
    const double tc = r.Tc + 0.001 * k;
    const double s = ssr_at(d, tc, r.C);
    if (s < least) least = s, least_tc = tc;
  }
  EXPECT_NEAR(least_tc, r.Tc, 0.001);
  // The scan may undercut the refined sum by rounding only, one part in 1e9.
  EXPECT_GE(least, at * (1 - 1e-9));
}

TEST(RefineTc, ABestAtTheEdgeOfTheGridIsNotBracketed) {
  const FitPoints d = noisy(20, 0.002);
  struct Case {
    const char* what;
    double base, step;
    int count;
  };
  // Refinement needs a fitted row on both sides of the best. In the last case the rows are 475,
  // 510 and 545 K, and the data reach 0.95 * 540.2 = 513.2 K, so only 545 is left and has no lower
  // neighbour.
  const Case cases[] = {
      {"the grid below the minimum", 505.0, 5.0, 2},
      {"the grid above it", 600.0, 5.0, 2},
      {"one grid Tc", 540.0, 5.0, 0},
      {"a step of 0", 540.0, 0.0, 3},
      {"the rows below the data refused, the best the lowest fitted", 510.0, 35.0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const RefinedTc r = refined(d, c.base, c.step, c.count);
    EXPECT_EQ(r.status, RefinedTc::Status::not_bracketed);
    EXPECT_EQ(r.fits, 0);
  }
}

TEST(RefineTc, AnIntervalReachingPastTheGridIsOpen) {
  const FitPoints d = noisy(12, 0.01);
  const RefinedTc wide = refined(d, 540.0, 10.0, 4);
  // A grid of 0.5 K on each side of the minimum, well inside the interval.
  const RefinedTc r = refined(d, wide.Tc, 0.5, 1);
  ASSERT_EQ(r.status, RefinedTc::Status::refined);
  EXPECT_TRUE(r.interval_defined);
  EXPECT_FALSE(r.Tc_low);
  EXPECT_FALSE(r.Tc_high);
}

TEST(RefineTc, NoIntervalWithFewerThanFourWeightedPoints) {
  FitPoints d;
  for (const double tr : {0.5, 0.7, 0.9}) d.add(tr * kTc, kPc * VPRED(VPCOEF, 1 - tr, kOm), 1);
  // A negative index adds a fourth point without weight. Three weighted points are used up by Tc,
  // Pc and om, but at a fixed Tc one is left over, so u is still defined.
  d.add(0.8 * kTc, 3000.0, -1);
  const RefinedTc r = refined(d, 540.0, 10.0, 2);
  ASSERT_EQ(r.status, RefinedTc::Status::refined);
  EXPECT_FALSE(r.interval_defined);
  EXPECT_TRUE(r.u.defined);
  VpFitter fitter;
  FitCoef C = kFitStart;
  // The rows run from 80 to 120 K, below the coldest point at 0.5 * 540.2 = 270.1 K, so none can
  // be fitted.
  const std::vector<GridFit> none = fit_grid(fitter, d, C, kKelvin, 100.0, 10.0, 2);
  EXPECT_EQ(refine_tc(fitter, d, kKelvin, none).status, RefinedTc::Status::no_fitted_row);
}

}  // namespace
}  // namespace zelta
