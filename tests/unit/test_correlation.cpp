/*
 * Checks the reduced vapour-pressure and heat-of-vaporisation correlation, from its coefficients
 * up to printed results. Both are functions of tau = 1 - T/Tc: the three coefficient rows each
 * give one term, and the terms are combined with om as powers 0, 1 and 2. The tests take the terms
 * first, then the powers and slopes they rest on, then the combined values, and end with an
 * example in real units. Many comparisons are exact, because a change in the last bit can reach a
 * printed digit.
 */
#include "core/correlation.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "text/fields.hpp"

namespace zelta {
namespace {

// A reduced pressure of 0.1 has the logarithm -ln 10, the value the first two terms must take at
// Tr = 0.7.
const double kLn10 = std::log(10.0);

TEST(Constants, AreSinglePrecisionValuesWidened) {
  EXPECT_EQ(RGAS, static_cast<double>(0.00831441f));
  // This is 12.865 rounded to single precision and then widened; a coefficient stored as the
  // double 12.865 would fail.
  EXPECT_EQ(HVCOEF[0][1], 12.864999771118164);
  EXPECT_EQ(HV_EXPONENTS[0], static_cast<double>(0.3333f));
  EXPECT_NE(HV_EXPONENTS[0], 0.3333);
  EXPECT_EQ(VP_EXPONENTS[1], 1.5);
  EXPECT_EQ(VP_EXPONENTS[3], 5.0);
}

// At Tr = 0.7 the order-0 and order-1 terms are both near -ln 10 (the acentric
// factor's definition) and the order-2 term near 0.
TEST(VpTerm, ReproducesTheAcentricDefinitionAtTr07) {
  EXPECT_NEAR(VPTERM(VPCOEF[0], 0.3), -kLn10, 1e-3);
  EXPECT_NEAR(VPTERM(VPCOEF[1], 0.3), -kLn10, 1e-3);
  EXPECT_NEAR(VPTERM(VPCOEF[2], 0.3), 0.0, 1e-3);
}

// The simple-fluid term is 0 at the critical point and falls as the temperature
// falls: a vapour pressure drops as a liquid cools.
TEST(VpTerm, IsZeroAtTcAndFallsAsTheTemperatureFalls) {
  EXPECT_EQ(VPTERM(VPCOEF[0], 0.0), 0.0);
  double last = 0.0;
  // Each step must be strictly lower than the one before, so even a flat stretch fails.
  for (double tau = 0.01; tau < 0.95; tau += 0.01) {
    const double f = VPTERM(VPCOEF[0], tau);
    EXPECT_LT(f, last) << "tau=" << tau;
    last = f;
  }
}

// The powers the series and its slope take come from one square root and products, and
// must still be the bits the library's pow gives: every printed figure depends on them.
TEST(VpPowers, HavePowsBitsAllOverTheRange) {
  // The fixed seed gives the same taus on each run, so a mismatch can be reproduced.
  std::mt19937_64 rng(3);
  std::uniform_real_distribution<double> uniform(0.0, 1.0);
  std::vector<double> taus = {0.0,  1e-300, 0x1p-30, std::nextafter(0x1p-30, 1.0),
                              1e-9, 0.25,   0.5,     0.15106850429865870,
                              1.0};
  for (int i = 0; i < 400000; ++i) {
    const double u = uniform(rng);
    // A third of the values are scaled down by up to 2^-129, since uniform numbers alone would
    // hardly ever come near the critical point, where tau is tiny.
    taus.push_back(i % 3 == 0 ? std::ldexp(u, -static_cast<int>(i % 130)) : u);
  }
  for (const double tau : taus) {
    const VpPowers p = vp_powers(tau);
    // ASSERT stops at the first wrong tau instead of reporting hundreds of thousands.
    ASSERT_EQ(p.t1, tau);
    ASSERT_EQ(p.t05, std::pow(tau, 0.5)) << tau;
    ASSERT_EQ(p.t15, std::pow(tau, 1.5)) << tau;
    ASSERT_EQ(p.t25, std::pow(tau, 2.5)) << tau;
    ASSERT_EQ(p.t4, std::pow(tau, 4.0)) << tau;
    ASSERT_EQ(p.t5, std::pow(tau, 5.0)) << tau;
  }
}

struct VpredCase {
  double tau, om, expected, tol;
};

TEST(Vpred, QuotedValues) {
  // At tau = 0.3 the reduced pressure is 10^-(1 + om), hence 0.1 and 0.01. The rows at tau = 0
  // have zero tolerance: the result must be exactly 1 for any om listed.
  const VpredCase cases[] = {
      {0.3, 0.0, 0.1, 2e-6},      {0.3, 1.0, 0.01, 2e-6}, {0.1, 0.3, 0.458, 5e-4},
      {0.0, 0.0, 1.0, 0.0},       {0.0, 0.3, 1.0, 0.0},   {0.0, 1.0, 1.0, 0.0},
      {0.2, 0.3, 0.175962, 1e-6},  // Tc = 500 K at 400 K: P about 4400 torr
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "tau=" << c.tau << " om=" << c.om);
    EXPECT_NEAR(VPRED(VPCOEF, c.tau, c.om), c.expected, c.tol);
  }
}

// ln Pr is quadratic in om with the three order terms as its coefficients.
TEST(Vpred, LogIsQuadraticInOmegaWithTheOrderTerms) {
  for (const double tau : {0.05, 0.37, 0.8}) {
    SCOPED_TRACE(testing::Message() << "tau=" << tau);
    const double f0 = VPTERM(VPCOEF[0], tau), f1 = VPTERM(VPCOEF[1], tau),
                 f2 = VPTERM(VPCOEF[2], tau);
    const auto ln_pr = [tau](double om) { return std::log(VPRED(VPCOEF, tau, om)); };
    // Central differences of a quadratic have no truncation error, so a step as wide as 0.5 is
    // right and keeps rounding small. The second difference gives 2 * f2, as the second derivative
    // of f2 * om^2 is 2 * f2.
    const double h = 0.5;
    EXPECT_NEAR(ln_pr(0.0), f0, 1e-12 * std::fabs(f0));
    EXPECT_NEAR((ln_pr(h) - ln_pr(-h)) / (2 * h), f1, 1e-10 * std::fabs(f1));
    EXPECT_NEAR((ln_pr(h) - 2 * ln_pr(0.0) + ln_pr(-h)) / (h * h), 2 * f2,
                1e-9 * std::max(1.0, std::fabs(f2)));
  }
}

// A d_expected of 0 means that no slope is quoted for the row; it is then compared with the
// numerical slope alone.
struct SlopeCase {
  int row;
  double tau, d_expected;
};

TEST(Vptrmd, GivesVptermAndItsDerivative) {
  const SlopeCase cases[] = {
      {0, 0.3, -10.7}, {1, 0.3, -12.9}, {2, 0.3, -0.481},
      {0, 0.05, 0.0},  {1, 0.6, 0.0},   {2, 0.85, 0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "row=" << c.row << " tau=" << c.tau);
    const VpRow& row = VPCOEF[c.row];
    const TermSlope ts = VPTRMD(c.tau, row);
    // The value returned beside the slope must have the same bits as VPTERM's, so callers may use
    // either.
    EXPECT_EQ(ts.f, VPTERM(row, c.tau));
    const double h = 1e-6;
    const double numeric = (VPTERM(row, c.tau + h) - VPTERM(row, c.tau - h)) / (2 * h);
    EXPECT_NEAR(ts.d, numeric, 1e-6 * std::max(1.0, std::fabs(numeric)));
    if (c.d_expected != 0.0) { EXPECT_NEAR(ts.d, c.d_expected, 0.05 * std::fabs(c.d_expected)); }
  }
}

TEST(Vptrmd, AtTheCriticalPointGivesZeroAndTheFirstCoefficient) {
  for (const auto& row : VPCOEF) {
    const TermSlope ts = VPTRMD(0.0, row);
    EXPECT_EQ(ts.f, 0.0);
    // The first term is linear in tau, and the others have exponents above 1, so their slopes
    // vanish at 0 and the first coefficient remains.
    EXPECT_EQ(ts.d, row[0]);
  }
  EXPECT_EQ(VPTRMD(0.0, VPCOEF[0]).d, sp(-6.316609f));
}

struct HvCase {
  double tau, om, expected, tol;
};

TEST(Hvred, QuotedValues) {
  EXPECT_NEAR(HVTERM(HVCOEF[0], 0.3), 4.61, 0.005);
  EXPECT_NEAR(HVTERM(HVCOEF[1], 0.3), 6.68, 0.005);
  EXPECT_NEAR(HVTERM(HVCOEF[2], 0.3), 0.303, 0.0005);
  // With om = 1 the three terms above simply add up: 4.61 + 6.68 + 0.303 = 11.593, quoted as 11.6.
  const HvCase cases[] = {
      {0.3, 0.0, 4.61, 0.005}, {0.3, 0.5, 8.02, 0.005}, {0.3, 1.0, 11.6, 0.05},
      {0.1, 0.3, 4.34, 0.005}, {0.0, 0.0, 0.0, 0.0},    {0.0, 0.7, 0.0, 0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "tau=" << c.tau << " om=" << c.om);
    EXPECT_NEAR(HVRED(HVCOEF, c.tau, c.om), c.expected, c.tol);
  }
}

TEST(Hvred, UsesTheDecimalExponentsNotFractions) {
  const double tau = 0.3;
  const HvRow& c = HVCOEF[0];
  // The terms are added in the same order as in HVTERM, since another order could round
  // differently and break the exact comparison below.
  const double expected = c[0] * std::pow(tau, double(0.3333f)) +
                          c[1] * std::pow(tau, double(0.8333f)) +
                          c[2] * std::pow(tau, double(1.2083f)) + c[3] * tau +
                          c[4] * std::pow(tau, 2.0) + c[5] * std::pow(tau, 3.0);
  EXPECT_EQ(HVTERM(c, tau), expected);
  EXPECT_NE(HVTERM(c, tau), c[0] * std::cbrt(tau) + c[1] * std::pow(tau, 5.0 / 6.0) +
                                c[2] * std::pow(tau, double(1.2083f)) + c[3] * tau +
                                c[4] * tau * tau + c[5] * tau * tau * tau);
}

TEST(Hvred, HeatOfVaporisationForTc500) {
  // RGAS * 500 is about 4.157 kJ/mol, and times about 4.6 it gives 19.1.
  EXPECT_NEAR(RGAS * 500.0 * HVRED(HVCOEF, 0.3, 0.0), 19.1, 0.05);
}

// The worked example at 400 K: Tc = 500 K, Pc = 25000 torr, om = 0.3.
TEST(WorkedExample, PrintsTheQuotedDigitsAt400K) {
  const double Tc = 500.0, Pc = 25000.0, om = 0.3, T = 400.0;
  const double Tr = T / Tc;
  // Tau is formed from the rounded quotient, so it is not exactly the double 0.2. The pressure is
  // then 25000 * 0.175962, about 4399.05 torr, printed as .439905E+04.
  const double tau = 1.0 - Tr;
  EXPECT_EQ(fields::fixed(Tr, 12, 6), "     .800000");
  EXPECT_EQ(fields::expo(Pc * VPRED(VPCOEF, tau, om), 12, 6), " .439905E+04");
  EXPECT_EQ(fields::expo(RGAS * Tc * HVRED(HVCOEF, tau, om), 12, 6), " .236749E+02");
}

}  // namespace
}  // namespace zelta
