// The standard errors and correlation of Pc and om against the same quantities worked
// out another way: the Jacobian of ln P in (ln Pc, om) by its derivatives, no change of
// coefficients, no differencing.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/correlation.hpp"
#include "core/fit.hpp"
#include "core/fit_uncertainty.hpp"
#include "core/units.hpp"

namespace zelta {
namespace {

// A row as the tests write it: temperature, pressure and set number. A negative id stands for
// weight zero, which is how by_derivatives reads it.
struct Datum {
  double T, P;
  int id;
};

FitPoints points_of(const std::vector<Datum>& data) {
  FitPoints d;
  for (const Datum& x : data) d.add(x.T, x.P, x.id);
  return d;
}

// s^2 (J'J)^-1 with J's rows (1, lnPr1 + 2 om lnPr2) over the weighted points, the
// residuals ln Pc + lnPr0 + om lnPr1 + om^2 lnPr2 - ln P.
struct Expected {
  // The first field is the standard error of ln Pc, not of Pc, and ssr is the plain sum of squares
  // before any division by the degrees of freedom.
  double lnPc_se, om_se, corr, ssr;
};
// Evaluates the matrix at the pair it is given and does no fitting, so Pc and om must already be
// the optimum for s2 to mean anything. It needs three or more weighted points at differing
// temperatures; otherwise n - 2 or det is zero.
Expected by_derivatives(const std::vector<Datum>& data, double Tc, double Pc, double om) {
  double a = 0, b = 0, d = 0, ssr = 0;
  int n = 0;
  for (const Datum& x : data) {
    if (x.id < 0) continue;
    const double tau = 1 - x.T / Tc;
    const double l0 = VPTERM(VPCOEF[0], tau), l1 = VPTERM(VPCOEF[1], tau),
                 l2 = VPTERM(VPCOEF[2], tau);
    const double r = std::log(Pc) + l0 + om * l1 + om * om * l2 - std::log(x.P);
    // The derivative of the model in om, since om enters both linearly and squared. The derivative
    // in ln Pc is 1, so a merely counts the weighted points.
    const double g = l1 + 2 * om * l2;
    a += 1;
    b += g;
    d += g * g;
    ssr += r * r;
    ++n;
  }
  // Two parameters are fitted, so ten weighted points leave 8 degrees of freedom.
  const double s2 = ssr / (n - 2), det = a * d - b * b;
  // The inverse of [[a, b], [b, d]] is [[d, -b], [-b, a]] / det, so the variance of ln Pc takes d
  // and that of om takes a.
  const double v_ln = s2 * d / det, v_om = s2 * a / det, c = -s2 * b / det;
  return {std::sqrt(v_ln), std::sqrt(v_om), c / std::sqrt(v_ln * v_om), ssr};
}

// n-heptane's DIPPR points in kelvin and torr (a third of the example file), two sets,
// and a point weighted zero that lies far off.
const std::vector<Datum> kHeptane = {
    {182.57, 0.00137032, 1}, {219.38, 0.154015, 1}, {256.19, 3.68853, 2}, {293.00, 35.0037, 1},
    {329.81, 184.298, 2},    {366.63, 656.011, 1},  {403.44, 1783.63, 2}, {440.25, 4014.27, 1},
    {477.06, 9000.0, -1},    {477.06, 7894.36, 2},  {513.87, 14087.8, 1},
};

TEST(FitUncertainty, AgreesWithTheDerivativesInLnPcAndOm) {
  struct Case {
    const char* what;
    std::vector<Datum> data;
    double Tc;
    int n_weighted;
  };
  const std::vector<Case> cases = {
      {"eleven points, one weighted zero", kHeptane, 540.2, 10},
      {"the same at a Tc far off", kHeptane, 600.0, 10},
      {"three points", {{300.0, 45.0, 1}, {400.0, 1600.0, 1}, {500.0, 11000.0, 1}}, 540.0, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const FitPoints d = points_of(c.data);
    VpFitter fitter;
    FitCoef C = kFitStart;
    // C goes in as the start and is used below as the fitted coefficients, while by_derivatives
    // takes f.Pc and f.om. The comparison holds only if both describe the same optimum.
    const FitAtTc f = fitter.fit(d, C, TemperatureUnit::kelvin, c.Tc);
    ASSERT_EQ(f.status, FitAtTc::Status::fitted);
    const FitUncertainty u = fit_uncertainty(d, TemperatureUnit::kelvin, c.Tc, C);
    const Expected e = by_derivatives(c.data, c.Tc, f.Pc, f.om);
    ASSERT_TRUE(u.defined);
    EXPECT_NEAR(u.lnPc_se, e.lnPc_se, 1e-6 * e.lnPc_se);
    // To first order a change in ln Pc is a relative change in Pc: an error of 0.01 in ln Pc at Pc
    // = 20000 is 200 in Pc.
    EXPECT_NEAR(u.Pc_se, f.Pc * e.lnPc_se, 1e-6 * f.Pc * e.lnPc_se);
    EXPECT_NEAR(u.om_se, e.om_se, 1e-6 * e.om_se);
    // fabs keeps the tolerance positive for a correlation of either sign.
    EXPECT_NEAR(u.corr, e.corr, 1e-6 * std::fabs(e.corr));
    EXPECT_NEAR(u.SSR, e.ssr, 1e-9 * e.ssr);
    // These three check the result against itself, so the tolerance is near rounding level.
    EXPECT_NEAR(u.var_Pc, u.Pc_se * u.Pc_se, 1e-12 * u.var_Pc);
    EXPECT_NEAR(u.var_om, u.om_se * u.om_se, 1e-12 * u.var_om);
    EXPECT_NEAR(u.cov_Pc_om, u.corr * u.Pc_se * u.om_se, 1e-12 * std::fabs(u.cov_Pc_om));
    EXPECT_EQ(u.N_weighted, c.n_weighted);
  }
}

// Another pressure unit multiplies each P by one factor, which shifts ln Pc and leaves the
// residuals alone. The relative error of Pc, the error of om and the correlation must therefore
// stay. Tc is 540.2 in both calls: it remains in kelvin when the points are in Celsius.
TEST(FitUncertainty, FollowsThePressureUnitAndNotTheTemperatureUnit) {
  const FitPoints torr = points_of(kHeptane);
  std::vector<Datum> bar_celsius = kHeptane;
  for (Datum& x : bar_celsius) {
    x.P = PTRTOU(PressureUnit::bar, x.P);
    x.T = TKTOU(TemperatureUnit::celsius, x.T);
  }
  const FitPoints bar = points_of(bar_celsius);
  VpFitter fitter;
  FitCoef Ct = kFitStart, Cb = kFitStart;
  const FitAtTc ft = fitter.fit(torr, Ct, TemperatureUnit::kelvin, 540.2);
  const FitAtTc fb = fitter.fit(bar, Cb, TemperatureUnit::celsius, 540.2);
  const FitUncertainty ut = fit_uncertainty(torr, TemperatureUnit::kelvin, 540.2, Ct);
  const FitUncertainty ub = fit_uncertainty(bar, TemperatureUnit::celsius, 540.2, Cb);
  EXPECT_NEAR(ub.Pc_se / fb.Pc, ut.Pc_se / ft.Pc, 1e-6 * ut.Pc_se / ft.Pc);
  EXPECT_NEAR(ub.om_se, ut.om_se, 1e-6 * ut.om_se);
  EXPECT_NEAR(ub.corr, ut.corr, 1e-6);
}

// Two weighted points leave n - 2 = 0. With one temperature the derivative g is the same in each
// row, so the determinant vanishes: 3 * 3g^2 - (3g)^2 = 0.
TEST(FitUncertainty, UndefinedForTwoWeightedPointsOrASingularJacobian) {
  struct Case {
    const char* what;
    std::vector<Datum> data;
  };
  const std::vector<Case> cases = {
      {"two points", {{300.0, 45.0, 1}, {400.0, 1600.0, 1}}},
      {"two weighted of four",
       {{300.0, 45.0, 1}, {350.0, 250.0, -1}, {400.0, 1600.0, 1}, {450.0, 5000.0, -3}}},
      {"one temperature", {{400.0, 1600.0, 1}, {400.0, 1610.0, 1}, {400.0, 1590.0, 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const FitPoints d = points_of(c.data);
    const FitUncertainty u = fit_uncertainty(d, TemperatureUnit::kelvin, 540.0, {10.0, 0.3});
    EXPECT_FALSE(u.defined);
    for (const double v : {u.Pc_se, u.lnPc_se, u.om_se, u.corr, u.var_Pc, u.cov_Pc_om, u.var_om})
      EXPECT_TRUE(std::isnan(v));
    // The sum of squares needs no inverse matrix, so it is still given when the errors are not.
    EXPECT_TRUE(std::isfinite(u.SSR));
  }
}

TEST(FitUncertainty, CoefficientsOfAPairGiveThePairBack) {
  const FitCoef C = fit_coef(23192.0, 0.32037);
  EXPECT_NEAR(fit_pc(C), 23192.0, 1e-10 * 23192.0);
  // Exact, because om is stored as it is, whereas Pc goes through a conversion and back and may
  // lose a few last digits.
  EXPECT_EQ(C[1], 0.32037);
}

}  // namespace
}  // namespace zelta
