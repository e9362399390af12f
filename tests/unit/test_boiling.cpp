/*
 * Checks the steps that lead from a boiling point or molecular weight to an estimate between
 * neighbouring n-alkanes. A carbon number comes either from the boiling-point fit or from the
 * molecular weight; the latter is clamped and bracketed by two whole numbers, and the critical
 * constants are then mixed by the fraction between them. A boiling point scaled from a reference
 * fluid is checked in all four temperature scales.
 */
#include "core/boiling.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "core/units.hpp"
#include "text/fields.hpp"

namespace zelta {
namespace {

using fields::fixed;

TEST(Cnboil, CarbonNumbersOfKnownBoilingPoints) {
  struct Case {
    const char* fluid;
    double tb_C, CN, tol;
  };
  const Case cases[] = {
      {"n-heptane", 98.4, 6.99, 0.01},
      {"0 C", 0.0, 3.99, 0.01},
      {"methane", -161.5, 0.885, 0.002},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fluid);
    const auto CN = CNBOIL(c.tb_C);
    ASSERT_TRUE(CN.has_value());
    EXPECT_NEAR(*CN, c.CN, c.tol);
  }
  // The printed form is 8 wide with 4 decimals, so the shown digits are fixed as well as the
  // value.
  EXPECT_EQ(fixed(*CNBOIL(0.0), 8, 4), "  3.9943");
}

// The fit tb = 806.58 - exp(6.9808 - 0.1144 n^(2/3)) read backwards.
TEST(Cnboil, InvertsTheBoilingPointFit) {
  for (int n = 1; n <= 100; ++n) {
    SCOPED_TRACE(n);
    // cbrt(n * n) is n^(2/3). For n = 7 it is about 3.659, the exponent about 6.562 and tb about
    // 98.8 C. The constants are single-precision literals; plain doubles would shift tb by more
    // than the 1e-9 tolerance allows.
    const double tb = sp(806.58f) - std::exp(sp(6.9808f) - sp(0.1144f) * std::cbrt(n * n));
    const auto CN = CNBOIL(tb);
    ASSERT_TRUE(CN.has_value());
    EXPECT_NEAR(*CN, n, 1e-9 * n);
  }
}

TEST(Cnboil, NoCarbonNumberOutsideTheFit) {
  // 806.58 - tb must lie strictly between 0 and exp(6.9808), about 1076.
  for (double tb : {sp(806.58f), 806.6, 1500.0, -270.0, -300.0, -1e6}) {
    SCOPED_TRACE(tb);
    EXPECT_FALSE(CNBOIL(tb).has_value());
  }
  EXPECT_TRUE(CNBOIL(806.0).has_value());
  EXPECT_TRUE(CNBOIL(-269.0).has_value());
}

TEST(CarbonNumber, IsoMwCarbonNumberAndItsClamps) {
  struct Case {
    double Mw;
    const char* shown;  // fixed 8 wide, 4 decimals
    std::int32_t N1;
  };
  const Case cases[] = {
      {16.0, "  1.0000", 1},     // just below 1: the methane end
      {2.0, "  1.0000", 1},      // every positive Mw up to about 16 clamps alike
      {100.0, "  6.9853", 6},    // almost n-heptane
      {1500.0, "100.0000", 99},  // beyond n-C100: 99.99999
      {1e30, "100.0000", 99},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Mw);
    // N1 is the whole part of the clamped number. The upper clamp stays just under 100, so N1 is
    // at most 99 and N2 at most 100, even for Mw 1e30.
    const AlkanePair p = bracket_carbon_number(iso_mw_carbon_number(c.Mw));
    EXPECT_EQ(fixed(p.CN, 8, 4), c.shown);
    EXPECT_EQ(p.N1, c.N1);
    EXPECT_EQ(p.N2, c.N1 + 1);
  }
  // Four decimals show 1.0000 and 100.0000, which hides the clamps' last digits, so the values are
  // compared exactly here.
  EXPECT_EQ(bracket_carbon_number(iso_mw_carbon_number(16.0)).CN, CN_LOWEST);
  EXPECT_EQ(bracket_carbon_number(iso_mw_carbon_number(1500.0)).CN, CN_HIGHEST);
  const double f = bracket_carbon_number(iso_mw_carbon_number(100.0)).CN - 6;
  EXPECT_GT(f, 0.98);
  EXPECT_LT(f, 1.0);
}

TEST(CarbonNumber, ClampLimitsAreInclusive) {
  EXPECT_EQ(bracket_carbon_number(1.0).CN, CN_LOWEST);
  EXPECT_EQ(bracket_carbon_number(0.885).CN, CN_LOWEST);
  EXPECT_EQ(bracket_carbon_number(-3.0).CN, CN_LOWEST);
  EXPECT_EQ(bracket_carbon_number(100.0).CN, CN_HIGHEST);
  EXPECT_EQ(bracket_carbon_number(1.5).CN, 1.5);
  EXPECT_EQ(bracket_carbon_number(99.5).N1, 99);
  EXPECT_EQ(CN_LOWEST, static_cast<double>(1.00001f));
  EXPECT_EQ(CN_HIGHEST, static_cast<double>(99.99999f));
}

TEST(MixAlkanes, LinearInTheFraction) {
  const CriticalParameters hexane{507.6, 22689.37, 0.301}, heptane{540.2, 20551.69, 0.35};
  struct Case {
    double CN, f;
  };
  for (const Case c : {Case{6.0, 0.0}, Case{6.25, 0.25}, Case{6.5, 0.5}, Case{6.9853, 0.9853}}) {
    SCOPED_TRACE(c.CN);
    // The fraction is CN - N1: at 6.25, TC is 0.75 * 507.6 + 0.25 * 540.2 = 515.75.
    const CriticalParameters m = mix_alkanes(hexane, heptane, c.CN, 6);
    EXPECT_NEAR(m.TC, (1 - c.f) * hexane.TC + c.f * heptane.TC, 1e-9);
    EXPECT_NEAR(m.PC, (1 - c.f) * hexane.PC + c.f * heptane.PC, 1e-7);
    EXPECT_NEAR(m.OM, (1 - c.f) * hexane.OM + c.f * heptane.OM, 1e-12);
  }
  const CriticalParameters start = mix_alkanes(hexane, heptane, 6.0, 6);
  // At fraction 0 the lower alkane must come back bit for bit, hence no tolerance.
  EXPECT_EQ(start.TC, hexane.TC);
  EXPECT_EQ(start.OM, hexane.OM);
}

TEST(ScaledBoilingPoint, RatioAndTheFourScales) {
  // Tx equal to Tref gives the reference's own boiling point.
  EXPECT_EQ(scaled_boiling_point(350.0, 350.0, 371.5).K, 371.5);
  // The reference boiling point is scaled by Tx / Tref: 400 * 300 / 600 = 200 K.
  EXPECT_NEAR(scaled_boiling_point(300.0, 600.0, 400.0).K, 200.0, 1e-12);
  const BoilingPoint b = scaled_boiling_point(1.0, 1.0, 100.0 + KELVIN_AT_0C);
  EXPECT_NEAR(b.C, 100.0, 1e-12);
  EXPECT_EQ(b.R, b.K * RANKINE_PER_KELVIN);
  EXPECT_EQ(b.F, b.R - static_cast<double>(459.67f));
  EXPECT_EQ(fixed(b.C, 7, 1), "  100.0");
  EXPECT_EQ(fixed(b.R, 7, 1), "  671.7");
  EXPECT_EQ(fixed(b.F, 7, 1), "  212.0");
}

}  // namespace
}  // namespace zelta
