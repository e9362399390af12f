/*
 * Checks the solvers for the saturation temperature, the acentric factor and Zv-Zl, first as plain
 * functions, then through the wrappers that write to a Console. Several tests run the correlation
 * forward with VPRED and ask the solver for the input back, so solver and correlation must agree.
 * The Hv that zvzl_value needs comes from hv_at or is given outright. Step counts and statuses are
 * compared too, so a change to a start value or a stopping rule shows up even where the root stays
 * the same.
 */
#include "core/saturation.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "console/console.hpp"
#include "screens/saturation_screen.hpp"
#include "text/fields.hpp"

namespace zelta {
namespace {

using Status = TsatResult::Status;

// The worked example fluid.
constexpr double kTc = 500.0, kPc = 25000.0, kOm = 0.3;
constexpr CriticalParameters kFluid{kTc, kPc, kOm};

// HVRED gives Hv reduced by RGAS * Tc, at tau = 1 - T/Tc; for Tc = 500 and T = 400, tau is 0.2.
double hv_at(double Tc, double om, double T) { return RGAS * Tc * HVRED(HVCOEF, 1.0 - T / Tc, om); }

TEST(Tsat, WorkedExampleAt760Torr) {
  const TsatResult r = tsat_solve(kTc, kPc, kOm, 760.0);
  ASSERT_EQ(r.status, Status::ok);
  EXPECT_EQ(r.steps, 6);
  EXPECT_EQ(fields::fixed(r.T, 8, 3), " 333.795");
  // Puts the root back into the correlation: tau = 1 - 333.795/500, about 0.3324, must give 760
  // torr again, whatever path the iteration took.
  const double tau = 1.0 - r.T / kTc;
  EXPECT_NEAR(kPc * VPRED(VPCOEF, tau, kOm), 760.0, 1e-6);
  const double hv = hv_at(kTc, kOm, r.T);
  EXPECT_EQ(fields::expo(hv, 12, 6), " .286726E+02");
  const std::optional<double> z = zvzl_value(RGAS, kOm, kTc, r.T, hv);
  ASSERT_TRUE(z.has_value());
  EXPECT_EQ(fields::fixed(*z, 12, 6), "     .949511");
}

struct RoundTrip {
  double Tc, Pc, om, T;
};

// The temperature back from the pressure the correlation predicts there.
TEST(Tsat, InvertsThePredictedPressure) {
  // The reduced temperatures run from 0.5 (250/500) to 0.98 (490/500) and om from 0.011 to 1.1, so
  // both ends of the curve are tried.
  const RoundTrip cases[] = {
      {500.0, 25000.0, 0.3, 400.0},   {500.0, 25000.0, 0.3, 250.0},  {500.0, 25000.0, 0.3, 490.0},
      {190.6, 34500.0, 0.011, 111.7}, {617.7, 15800.0, 0.49, 447.3}, {855.0, 8000.0, 1.1, 600.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "Tc=" << c.Tc << " T=" << c.T);
    const double P = c.Pc * VPRED(VPCOEF, 1.0 - c.T / c.Tc, c.om);
    const TsatResult r = tsat_solve(c.Tc, c.Pc, c.om, P);
    ASSERT_EQ(r.status, Status::ok);
    EXPECT_NEAR(r.T, c.T, 1e-4);
    EXPECT_LE(r.steps, 20);
  }
}

TEST(Tsat, PressureLimitIsPointNineNineNineInSinglePrecision) {
  // This is 0.999 rounded to float and widened to double, about 1.3e-8 above the double 0.999.
  // With Pc = 25000 the limit is about 24975.0003, so 0.999 * Pc = 24975 still passes.
  EXPECT_EQ(TSAT_PC_LIMIT, 0.9990000128746033);
  // 0.999 * Pc in double lies just below the single-precision limit: accepted.
  const TsatResult at_limit = tsat_solve(kTc, kPc, kOm, 0.999 * kPc);
  ASSERT_EQ(at_limit.status, Status::ok);
  EXPECT_LT(at_limit.T, kTc);
  EXPECT_GT(at_limit.T, 499.0);
  // Exactly the limit is still accepted (the test is "less than").
  EXPECT_EQ(tsat_solve(kTc, kPc, kOm, TSAT_PC_LIMIT * kPc).status, Status::ok);
  // The next double above the limit is refused before any iteration, hence 0 steps.
  const double above = std::nextafter(TSAT_PC_LIMIT * kPc, kPc);
  const TsatResult r = tsat_solve(kTc, kPc, kOm, above);
  EXPECT_EQ(r.status, Status::above_999_pc);
  EXPECT_EQ(r.steps, 0);
  EXPECT_EQ(tsat_solve(kTc, kPc, kOm, kPc).status, Status::above_999_pc);
}

// Pressures far below the range send the first step out of 0 < tau < 1: a failure
// at once, not a NaN carried through a thousand steps.
TEST(Tsat, IterateLeavingTheDomainFailsAtOnce) {
  // The step that leaves the range is counted, so steps is 1 here, against 0 for a pressure
  // refused at the limit.
  for (double P : {1e-20, 1e-60, 0.0, -1.0, std::nan("")}) {
    SCOPED_TRACE(P);
    const TsatResult r = tsat_solve(kTc, kPc, kOm, P);
    EXPECT_EQ(r.status, Status::no_convergence);
    EXPECT_EQ(r.steps, 1);
  }
}

// A made-up row whose Newton iteration wanders inside 0 < tau < 1 without settling.
TEST(Tsat, GivesUpAfter1001Steps) {
  // With om = 0 and the other rows zero, only the first row shapes the curve, and the pressure
  // sets ln(P/Pc) to -5.9. The solver stops once its count exceeds 1000, hence 1001.
  const VpTable wandering = {{{14.0, -19.0, -3.0, 11.0}, {0, 0, 0, 0}, {0, 0, 0, 0}}};
  const TsatResult r = tsat_solve(500.0, 1000.0, 0.0, 1000.0 * std::exp(-5.9), wandering);
  EXPECT_EQ(r.status, Status::no_convergence);
  EXPECT_EQ(r.steps, 1001);
}

struct OmegaCase {
  double Tr, Pr, om, tol;
  int steps;  // 0: not checked
};

TEST(Omega, QuotedPoints) {
  // At Tr = 0.7 the definition om = -log10(Pr) - 1 gives the first two answers: 0 for Pr = 0.1 and
  // 1 for Pr = 0.01. The correlation meets them only closely, so each case has its own tolerance.
  const OmegaCase cases[] = {
      {0.7, 0.1, 0.0, 1e-5, 3},
      {0.7, 0.01, 1.0, 1e-4, 0},
      {0.6, 0.02, 0.0908, 5e-4, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "Tr=" << c.Tr << " Pr=" << c.Pr);
    const OmegaResult r = omega_solve(c.Tr, c.Pr);
    EXPECT_NEAR(r.om, c.om, c.tol);
    EXPECT_FALSE(r.poor_convergence);
    EXPECT_FALSE(r.step_failed);
    if (c.steps != 0) { EXPECT_EQ(r.steps, c.steps); }
  }
}

TEST(Omega, RecoversTheFactorOfAPredictedPoint) {
  for (double om : {0.011, 0.3, 0.49, 0.9}) {
    SCOPED_TRACE(om);
    const double Tr = 0.65;
    const OmegaResult r = omega_solve(Tr, VPRED(VPCOEF, 1.0 - Tr, om));
    EXPECT_NEAR(r.om, om, 1e-6);
  }
}

// No real root at Tr 0.8 for so low a Pr: the 201st iterate is returned.
TEST(Omega, PoorConvergenceReturnsThe201stStep) {
  // Every step could be taken, so step_failed stays false; the two flags tell a search that ran
  // out from one that could not move.
  const OmegaResult r = omega_solve(0.8, 1e-15);
  EXPECT_TRUE(r.poor_convergence);
  EXPECT_FALSE(r.step_failed);
  EXPECT_EQ(r.steps, 201);
  EXPECT_TRUE(std::isfinite(r.om));
}

TEST(Omega, NoStepPossibleKeepsTheStart) {
  // Tr = Pr = 1 fails too: any om fits that point, so there is no slope to step along. The start
  // value comes back with 0 steps.
  struct Case {
    double Tr, Pr;
  };
  // Tr = 1: every term is 0, so g' = 0. Pr = 0: ln Pr = -inf.
  for (const Case c : {Case{1.0, 0.5}, Case{1.0, 1.0}, Case{0.7, 0.0}, Case{0.7, -1.0}}) {
    SCOPED_TRACE(testing::Message() << "Tr=" << c.Tr << " Pr=" << c.Pr);
    const OmegaResult r = omega_solve(c.Tr, c.Pr);
    EXPECT_TRUE(r.step_failed);
    EXPECT_EQ(r.om, OMEGA_START);
    EXPECT_EQ(r.steps, 0);
  }
}

TEST(Zvzl, WorkedExampleAt400K) {
  const std::optional<double> z = zvzl_value(RGAS, kOm, kTc, 400.0, hv_at(kTc, kOm, 400.0));
  ASSERT_TRUE(z.has_value());
  EXPECT_EQ(fields::fixed(*z, 12, 6), "     .821867");
}

// The critical point must give a value of 0, not an empty result, which is kept for a zero slope.
TEST(Zvzl, IsZeroAtTheCriticalPoint) {
  const std::optional<double> z = zvzl_value(RGAS, kOm, kTc, kTc, hv_at(kTc, kOm, kTc));
  ASSERT_TRUE(z.has_value());
  EXPECT_EQ(*z, 0.0);
}

TEST(Zvzl, ZeroSlopeHasNoValue) {
  // An all-zero table makes the slope dydz zero, and the result is empty whatever Hv is passed.
  const VpTable flat{};
  EXPECT_FALSE(zvzl_value(RGAS, kOm, kTc, 400.0, 20.0, flat).has_value());
}

// The screen-facing wrappers and their message lines.
class SaturationScreen : public testing::Test {
 protected:
  std::istringstream in;
  std::ostringstream out;
  // Must stay below in and out: members are built in the order declared, and the console is built
  // from both streams. Each test gets a new fixture, so out starts empty.
  Console con{in, out};
};

TEST_F(SaturationScreen, TsatSuccessWritesNothing) {
  const std::optional<double> T = TSAT(con, kFluid, 760.0);
  ASSERT_TRUE(T.has_value());
  EXPECT_EQ(fields::fixed(*T, 8, 3), " 333.795");
  EXPECT_EQ(out.str(), "");
}

// 24990 is below Pc = 25000 but above the limit of about 24975, so it is refused; the message
// shows Pc, not the pressure asked for.
TEST_F(SaturationScreen, TsatAboveTheLimit) {
  EXPECT_FALSE(TSAT(con, kFluid, 24990.0).has_value());
  EXPECT_EQ(out.str(),
            "\n    Pressure exceeds .999*Pc. Cannot use this method.  Pc [mm] =  25000.0\n");
}

// One status covers both ways of not converging, so this message also appears when the first step
// leaves 0 < tau < 1.
TEST_F(SaturationScreen, TsatNoConvergence) {
  EXPECT_FALSE(TSAT(con, kFluid, 1e-30).has_value());
  EXPECT_EQ(out.str(), "Count in pressure loop exceeds 1000 iterations.\n");
}

TEST_F(SaturationScreen, OmegaResultLines) {
  EXPECT_NEAR(OMEGA(con, 0.7, 0.1), 0.0, 1e-5);
  // The root is about -7.1e-6, which rounds to -.00001 in five decimals.
  EXPECT_EQ(out.str(),
            "\n  Reduced temp of boiling pt,  Tr  =  .70000\n"
            "  Calculated acentric factor,  om  = -.00001\n");
}

// The warning comes before the usual result lines, and the last iterate is both returned and
// shown.
TEST_F(SaturationScreen, OmegaPoorConvergence) {
  const double om = OMEGA(con, 0.8, 1e-15);
  EXPECT_EQ(out.str(),
            "Poor convergence in OMEGA. IC exceeds 200.\n\n"
            "  Reduced temp of boiling pt,  Tr  =  .80000\n"
            "  Calculated acentric factor,  om  = " +
                fields::fixed(om, 7, 5) + "\n");
}

TEST_F(SaturationScreen, OmegaStepNotPossible) {
  EXPECT_EQ(OMEGA(con, 1.0, 0.5), 0.7);
  EXPECT_EQ(out.str(),
            "Cannot take a Newton step in OMEGA; using the last iterate.\n\n"
            "  Reduced temp of boiling pt,  Tr  = 1.00000\n"
            "  Calculated acentric factor,  om  =  .70000\n");
}

// report_zvzl writes the message and passes the empty result on; shown_zvzl then turns it into -1
// for display, which cannot be mistaken for the 0 of the critical point.
TEST_F(SaturationScreen, ZvzlZeroSlope) {
  const std::optional<double> z =
      report_zvzl(con, zvzl_value(RGAS, kOm, kTc, 400.0, 20.0, VpTable{}));
  EXPECT_FALSE(z.has_value());
  EXPECT_EQ(out.str(), "dydz=0 in ZVZL\n");
  EXPECT_EQ(fields::fixed(shown_zvzl(z), 12, 6), "   -1.000000");
}

// ZVZL is given no Hv, yet must reach the same .821867 as zvzl_value does with the Hv of hv_at.
TEST_F(SaturationScreen, ZvzlValueWritesNothing) {
  EXPECT_EQ(fields::fixed(shown_zvzl(ZVZL(con, kFluid, 400.0)), 12, 6), "     .821867");
  EXPECT_EQ(out.str(), "");
}

}  // namespace
}  // namespace zelta
