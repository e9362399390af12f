// The pieces of the ZELTA.DAT generator: the VP equation forms, formulas, source
// tables and the smooth curves of the heavy n-alkanes.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "datagen/local_smooth.hpp"
#include "datagen/recipe.hpp"
#include "datagen/smooth_curve.hpp"
#include "datagen/sources.hpp"
#include "datagen/tsv.hpp"
#include "datagen/vp_equation.hpp"
#include "session_harness.hpp"

namespace zelta::datagen {
namespace {

TEST(VpEquationForms, GiveTheTabulatedCurvesAtKnownPoints) {
  struct Case {
    const char* what;
    VpEquation e;
    double T_K, P_Pa, rel;
  };
  VpEquation dippr{};  // Perry's 2-8 n-heptane
  dippr.form = VpForm::dippr101;
  dippr.A = 87.829, dippr.B = -6996.4, dippr.C = -9.8802, dippr.D = 7.2099e-06, dippr.E = 2.0;
  VpEquation wagner{};  // Poling's n-hexane, at its own critical point
  wagner.form = VpForm::wagner255;
  wagner.A = -7.53998, wagner.B = 1.83759, wagner.C = -2.5438, wagner.D = -3.163;
  wagner.Tc_K = 507.9, wagner.Pc_Pa = 3035000.0;
  VpEquation antoine{};  // log10 form, 1 atm at T + C = B / (A - log10 101325)
  antoine.form = VpForm::antoine10;
  antoine.A = 9.0, antoine.B = 1300.0, antoine.C = -50.0;
  VpEquation antoine_e = antoine;
  antoine_e.form = VpForm::antoine_e;
  // The Antoine temperatures are the equation solved for T at 101325 Pa, which allows a tolerance
  // near rounding. For the log10 form this is 1300 / (9 - 5.00572) + 50, about 375.47 K; C is -50,
  // so it comes back as +50.
  const Case cases[] = {
      {"DIPPR 101 near the normal boiling point", dippr, 371.53, 101325.0, 2e-3},
      {"Wagner at Tc gives Pc", wagner, 507.9, 3035000.0, 1e-12},
      {"Antoine log10", antoine, 1300.0 / (9.0 - std::log10(101325.0)) + 50.0, 101325.0, 1e-12},
      {"Antoine ln", antoine_e, 1300.0 / (9.0 - std::log(101325.0)) + 50.0, 101325.0, 1e-12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The ratio is compared with 1, which makes the tolerance relative and so usable for pressures
    // of any size.
    EXPECT_NEAR(c.e.P_Pa(c.T_K) / c.P_Pa, 1.0, c.rel);
  }
  // An unknown form name gives an empty result, not an exception, so the caller has to test for
  // it.
  EXPECT_FALSE(vp_form("ANTOINE_X").has_value());
}

TEST(MolecularWeight, SumsTheFormula) {
  // The table holds C and H alone, so C2O fails on its oxygen. C10H8 shows that a count may have
  // two digits: 10 * 12.011 + 8 * 1.008 = 128.174.
  const std::map<std::string, double> w = {{"C", 12.011}, {"H", 1.008}};
  EXPECT_NEAR(molecular_weight("CH4", w), 16.043, 1e-12);
  EXPECT_NEAR(molecular_weight("C10H8", w), 128.174, 1e-9);
  EXPECT_THROW(molecular_weight("C2O", w), TsvError);
  EXPECT_THROW(molecular_weight("c2h6", w), TsvError);
  EXPECT_THROW(molecular_weight("", w), TsvError);
}

TEST(SourceTables, ReportWhatIsWrongWithACell) {
  testing::WorkDir work(false);
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // next one reads it.
  std::ofstream("t.tsv") << "# remark\na\tb\n1\tx\n\t2\n";
  const Tsv t = Tsv::read("t.tsv");
  ASSERT_EQ(t.rows(), 2u);
  EXPECT_EQ(t.required(0, "a"), 1.0);
  // An empty cell is a valid answer for number() but an error for required(); text that is not a
  // number throws from number() too.
  EXPECT_FALSE(t.number(1, "a").has_value());
  EXPECT_THROW(t.number(0, "b"), TsvError);    // not a number
  EXPECT_THROW(t.required(1, "a"), TsvError);  // empty
  EXPECT_THROW(t.text(0, "c"), TsvError);      // no such column
  EXPECT_THROW(Tsv::read("missing.tsv"), TsvError);
  std::ofstream("wide.tsv") << "a\n1\t2\n";
  EXPECT_THROW(Tsv::read("wide.tsv"), TsvError);
}

TEST(SmoothCurves, JoinWithoutAStepAndIgnoreAnOddPoint) {
  std::vector<int> n;
  std::vector<double> y;
  for (int k = 21; k <= 60; ++k) {
    n.push_back(k);
    // The points lie on 2 ln(k/20), which is 0 at k = 20 and so meets the start value given to the
    // curve. The one at k = 40 is pushed up by 0.5.
    y.push_back(std::log(k / 20.0) * 2.0 + (k == 40 ? 0.5 : 0.0));
  }
  const SmoothCurve curve(20, 0.0, n, y, 4, true);
  EXPECT_DOUBLE_EQ(curve(20), 0.0);
  ASSERT_EQ(curve.dropped(), std::vector<int>{40});
  // The curve must return 2 ln 2, about 1.386, and not the 1.886 it was given. The local smoother
  // below gets a wider tolerance for the same point.
  EXPECT_NEAR(curve(40), std::log(2.0) * 2.0, 1e-9);

  const LocalSmooth local(n, y);
  EXPECT_EQ(local.dropped(), std::vector<int>{40});
  EXPECT_NEAR(local(40), std::log(2.0) * 2.0, 1e-3);
}

TEST(OmTailCurve, RisesEverywhereAndStartsWithTheGivenSlope) {
  const std::vector<int> n = {85, 90, 95, 100};
  // Level data pull against the starting slope of 0.003, which makes this a hard case for a curve
  // that must rise at each step.
  const std::vector<double> flat = {2.0, 2.0, 2.0, 2.0};
  const OmTail tail(2.0, 0.003, n, flat);
  EXPECT_GE(tail.length(), kLeastTailLength);
  EXPECT_DOUBLE_EQ(tail(kTailStart), 2.0);
  EXPECT_NEAR(tail(kTailStart + 1) - tail(kTailStart), 0.003, 3e-4);
  for (int k = kTailStart + 1; k <= 100; ++k) EXPECT_GT(tail(k), tail(k - 1)) << k;
}

TEST(Broadhurst, MeltingPointsOfHeavyNAlkanes) {
  // The factors are 100 - 1.5 and 100 + 5. The same form at 60 gives 414.3 * 58.5 / 65 = 372.87 K,
  // within the half kelvin allowed below.
  EXPECT_NEAR(broadhurst_tm(100), 414.3 * 98.5 / 105.0, 1e-12);
  EXPECT_NEAR(broadhurst_tm(60), 373.15, 0.5);  // CRC 373.15 K
}

}  // namespace
}  // namespace zelta::datagen
