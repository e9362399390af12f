/*
 * Checks the estimates of critical constants, density and molecular weight made from a boiling
 * point and a specific gravity. twu_estimate is compared with a table of separately computed
 * values, with the text of one worked example, and with twu_reference, whose own gravity is fed
 * back into it. Inputs without a result must give an empty optional. The last tests take the
 * bisection alone: TWUTB supplies a boiling point for a known M, and TWUM0 has to find that M
 * again.
 */
#include "core/twu.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "core/fp.hpp"
#include "text/fields.hpp"

namespace zelta {
namespace {

using fields::fixed;

// Published Twu (1984) equations evaluated to full precision (Brent root for M0, exact
// unit factors), from the reference set's twu_checks table. The program bisects 20
// times and uses rounded factors and single-precision constants: 5e-5 relative covers
// both.
struct TwuCheck {
  // The two inputs come first, then the estimate, then the reference fluid. Pc0 and Vc0 are kept
  // in Pa and m3/mol, unlike the results they are compared with, so the test converts them:
  // 3453996 Pa is 34.53996 bar.
  double Tb_K, Sg;
  double Tc_K, Pc_bar, Mw, rhoc;
  double M0, Sg0, Tc0_K, Pc0_Pa, Vc0_m3_per_mol;
};

// The reference depends on Tb alone: the two rows at 400 K share all five reference values, while
// their Tc differs by almost 30 K. The last row has the inputs of the worked example below.
constexpr TwuCheck kChecks[] = {
    {300, 0.6, 451.8408, 33.23779, 68.62472, 0.2266906, 68.43263, 0.6212179, 458.24, 3453996,
     0.0002981193},
    {350, 0.65, 509.91, 28.45165, 89.85199, 0.2323053, 90.00559, 0.6718577, 516.6452, 2942928,
     0.0003833028},
    {400, 0.7, 568.5343, 24.61371, 114.9812, 0.2361256, 115.0319, 0.7077413, 570.9322, 2492943,
     0.000484692},
    {400, 0.8, 597.1179, 31.68483, 108.8707, 0.2788977, 115.0319, 0.7077413, 570.9322, 2492943,
     0.000484692},
    {450, 0.75, 626.3509, 21.65782, 143.2955, 0.2415242, 143.9672, 0.7347685, 621.5146, 2099639,
     0.000605641},
    {500, 0.78, 676.661, 18.57012, 175.3762, 0.2439955, 177.5555, 0.7561656, 668.7975, 1758125,
     0.0007491901},
    {550, 0.85, 740.1063, 18.54969, 201.1722, 0.2751492, 216.8822, 0.7736188, 713.1721, 1463355,
     0.0009179391},
    {600, 0.8, 759.1223, 12.4653, 261.4048, 0.2394116, 263.4716, 0.7880155, 755.0122, 1210369,
     0.001114027},
    {650, 0.88, 825.8983, 13.37897, 288.7792, 0.2844939, 319.4439, 0.7998748, 794.6731, 994449.7,
     0.001339166},
    {700, 0.9, 869.5918, 11.74838, 340.8729, 0.3013152, 387.7511, 0.8095679, 832.4912, 811215.4,
     0.001594692},
    {800, 0.95, 961.4819, 9.830804, 463.3926, 0.3726088, 579.3122, 0.823714, 903.8558, 527146.3,
     0.00220059},
    {900, 1, 1055.133, 8.528553, 632.2197, 0.4988718, 890.7378, 0.8327926, 971.4651, 330499.5,
     0.002935389},
    {372, 0.688, 540.6994, 27.32609, 100.5765, 0.2360493, 100.571, 0.6890376, 541.0142, 2737653,
     0.0004257145},
};

// The bound is on the ratio, so one tolerance serves values from 1e-4 to 1e3; expected must not be
// 0. For a Tc of 540.7 K it allows about 0.027 K.
void expect_relative(double actual, double expected, const char* what) {
  EXPECT_NEAR(actual / expected, 1.0, 5e-5) << what << ": " << actual << " vs " << expected;
}

TEST(TwuEstimate, AgreesWithThePublishedEquations) {
  for (const auto& c : kChecks) {
    SCOPED_TRACE(testing::Message() << "Tb=" << c.Tb_K << " Sg=" << c.Sg);
    const auto e = twu_estimate(c.Tb_K, c.Sg);
    ASSERT_TRUE(e.has_value());
    expect_relative(e->Tc_K, c.Tc_K, "Tc");
    expect_relative(e->Pc_bar, c.Pc_bar, "Pc");
    // One bar is 760 / 1.01325 torr, so the last row's 27.32609 bar must come out near 20496 torr.
    expect_relative(e->Pc_torr, c.Pc_bar * 760.0 / 1.01325, "Pc torr");
    expect_relative(e->Mw, c.Mw, "Mw");
    expect_relative(e->rhoc, c.rhoc, "rhoc");
    expect_relative(e->rhoc_molar, c.rhoc * 1000.0 / c.Mw, "molar density");
    expect_relative(e->ref.M0, c.M0, "M0");
    expect_relative(e->ref.Sg0, c.Sg0, "Sg0");
    expect_relative(e->ref.Tc0_K, c.Tc0_K, "Tc0");
    expect_relative(e->ref.Pc0_bar, c.Pc0_Pa / 1e5, "Pc0");
    // The reference volume per mass: m3/mol over g/mol, in cm3/g.
    expect_relative(e->ref.sv0, c.Vc0_m3_per_mol * 1e6 / c.M0, "sv0");
  }
}

// The worked example as the estimates screen shows it.
TEST(TwuEstimate, WorkedExampleFields) {
  // These strings pin the digits more tightly than the table test: three decimals of Tc are about
  // 1e-6 relative. Mw shows 100.5762 where the table has 100.5765, a difference the 5e-5 tolerance
  // lets through. A value below 1 has no zero before its point, and blanks fill the width.
  const auto e = twu_estimate(372.0, 0.688);
  ASSERT_TRUE(e.has_value());
  EXPECT_EQ(fixed(e->ref.M0, 7, 2), " 100.57");
  EXPECT_EQ(fixed(e->ref.Sg0, 6, 3), "  .689");
  EXPECT_EQ(fixed(e->Tc_K, 9, 3), "  540.699");
  EXPECT_EQ(fixed(e->Pc_bar, 6, 2), " 27.33");
  EXPECT_EQ(fixed(e->rhoc, 9, 4), "    .2360");
  EXPECT_EQ(fixed(e->Mw, 9, 4), " 100.5762");
  EXPECT_EQ(fixed(e->rhoc_molar, 7, 3), "  2.347");
}

// With Sg equal to the reference's every perturbation factor is exactly 1.
TEST(TwuEstimate, ReferenceGravityLeavesTheReferenceUnchanged) {
  for (double Tb : {250.0, 372.0, 500.0, 800.0}) {
    SCOPED_TRACE(Tb);
    const auto ref = twu_reference(Tb);
    ASSERT_TRUE(ref.has_value());
    // Sg0 is passed on unrounded, since the comparisons below are exact. They also need
    // twu_estimate to arrive at the same reference for this Tb, bit for bit.
    const auto e = twu_estimate(Tb, ref->Sg0);
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(e->Tc_K, ref->Tc0_K);
    EXPECT_EQ(e->Pc_bar, ref->Pc0_bar);
    EXPECT_EQ(e->sv, ref->sv0);
    EXPECT_EQ(e->Mw, ref->M0);
  }
}

TEST(TwuEstimate, UndefinedInputsGiveNoEstimate) {
  struct Case {
    const char* why;
    double Tb_K, Sg;
  };
  const Case cases[] = {
      {"Tb of 0 K", 0.0, 0.7},
      {"Tb below 0 K", -10.0, 0.7},
      {"alpha below 0 (a Tb far below the references)", 10.0, 0.7},
      {"reference Tc below 0 (a Tb far above the references)", 3000.0, 0.9},
      {"a perturbation that overflows", 372.0, -1000.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_FALSE(twu_estimate(c.Tb_K, c.Sg).has_value());
  }
  // These boiling points already fail in the reference, before any gravity comes into play.
  EXPECT_FALSE(twu_reference(0.0).has_value());
  EXPECT_FALSE(twu_reference(10.0).has_value());
}

TEST(TwuEstimate, EveryResultIsFiniteAndPositiveWhenGiven) {
  for (double Tb = 20.0; Tb <= 4000.0; Tb += 20.0)
    for (double Sg = 0.1; Sg <= 3.0; Sg += 0.1) {
      const auto e = twu_estimate(Tb, Sg);
      // Pairs without an estimate are skipped: the rule tested is that a result, once given, has
      // no infinite, NaN, zero or negative member.
      if (!e) continue;
      SCOPED_TRACE(testing::Message() << "Tb=" << Tb << " Sg=" << Sg);
      for (double v : {e->Tc_K, e->Pc_torr, e->Pc_bar, e->rhoc, e->rhoc_molar, e->Mw, e->sv}) {
        EXPECT_TRUE(std::isfinite(v));
        EXPECT_GT(v, 0.0);
      }
    }
}

TEST(TwuM0, BisectsToTheReferenceBoilingPoint) {
  for (double M : {30.0, 100.571, 500.0, 1500.0}) {
    SCOPED_TRACE(M);
    // TWUTB returns the boiling point of M less its second argument, so 0.0 yields the boiling
    // point itself.
    const double Tb_R = TWUTB(M, 0.0);
    // Twenty halvings of the range 16 to 2000 leave 1984 / 2^20, about 0.0019, which is the
    // accuracy M0 can be held to.
    EXPECT_NEAR(TWUM0(Tb_R), M, (2000.0 - 16.0) / (1 << 20));
  }
}

TEST(TwuM0, OutsideTheReferencesBothEndsMeetAtTheMiddle) {
  // With no sign change between the ends the result is (16 + 2000) / 2 = 1008, not an error value,
  // so M0 alone does not tell a caller that Tb was out of range.
  EXPECT_EQ(TWUM0(1.0), 1008.0);
  EXPECT_EQ(TWUM0(1e6), 1008.0);
}

// The reference of M = 1008 boils at exactly the Tb given, so the first midpoint's
// value is exactly 0: taken as positive, the upper end moves there and M0 stays below.
TEST(TwuM0, AnExactZeroCountsAsPositive) {
  const double Tb_R = TWUTB(1008.0, 0.0);
  // The case rests on this zero being exact; a rounding remainder would test an ordinary sign
  // instead.
  ASSERT_EQ(TWUTB(1008.0, Tb_R), 0.0);
  const double M0 = TWUM0(Tb_R);
  EXPECT_LT(M0, 1008.0);
  // After the first step the range is 16 to 1008, and the other 19 halvings close in on 1008 from
  // below. What remains is 992 / 2^19, about 0.0019, just inside the tolerance.
  EXPECT_NEAR(M0, 1008.0, 2e-3);
}

}  // namespace
}  // namespace zelta
