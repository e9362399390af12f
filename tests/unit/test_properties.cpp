#include "core/properties.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "text/fields.hpp"

namespace zelta {
namespace {

// The worked example fluid and two n-alkanes as ZELTA.DAT lists them.
constexpr CriticalParameters kExample{500.0, 25000.0, 0.3};
constexpr CriticalParameters kHexane{507.6, 22689.37, 0.301};
constexpr CriticalParameters kHeptane{540.2, 20551.69, 0.35};

TEST(Properties, WorkedExampleValues) {
  const TsatResult r = saturation_temperature(kExample, 760.0);
  ASSERT_EQ(r.status, TsatResult::Status::ok);
  EXPECT_EQ(r.steps, 6);
  EXPECT_EQ(fields::fixed(r.T, 8, 3), " 333.795");
  EXPECT_EQ(fields::expo(heat_of_vaporisation(kExample, r.T), 12, 6), " .286726E+02");
  const std::optional<double> z = zv_minus_zl(kExample, r.T);
  ASSERT_TRUE(z.has_value());
  EXPECT_EQ(fields::fixed(*z, 12, 6), "     .949511");
  // Hv of about 19.1 kJ/mol at tau = 0.3 for a simple fluid of Tc = 500 K.
  EXPECT_NEAR(heat_of_vaporisation({500.0, 25000.0, 0.0}, 350.0), 19.1, 0.05);
}

// Each fluid's vapour pressure at a temperature, then the saturation temperature of
// that pressure: the temperature comes back; the reduced pressure is P over Pc.
TEST(Properties, SaturationTemperatureInvertsTheVapourPressure) {
  struct Case {
    CriticalParameters p;
    double T_K;
  };
  const Case cases[] = {
      {kExample, 300.0}, {kExample, 480.0}, {kHexane, 341.9}, {kHeptane, 250.0}, {kHeptane, 530.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "Tc=" << c.p.TC << " T=" << c.T_K);
    const double P = vapour_pressure(c.p, c.T_K);
    EXPECT_NEAR(P / c.p.PC, reduced_vapour_pressure(c.p, c.T_K), 1e-15);
    const TsatResult r = saturation_temperature(c.p, P);
    ASSERT_EQ(r.status, TsatResult::Status::ok);
    EXPECT_NEAR(r.T, c.T_K, 1e-6);
  }
}

TEST(Properties, NormalBoilingPointsOfTheAlkanes) {
  // Hexane and heptane boil near 68.7 C and 98.4 C at one atmosphere.
  EXPECT_NEAR(saturation_temperature(kHexane, 760.0).T - 273.15, 68.7, 0.5);
  EXPECT_NEAR(saturation_temperature(kHeptane, 760.0).T - 273.15, 98.4, 0.5);
  EXPECT_EQ(saturation_temperature(kHexane, 0.9995 * kHexane.PC).status,
            TsatResult::Status::above_999_pc);
}

TEST(Properties, ArrayEvaluationHasTheScalarBits) {
  // Blocks, a short tail, temperatures from near 0 K to just below Tc, where the products
  // stand in for pow and where pow itself is asked.
  for (const CriticalParameters& p : {kExample, kHexane, kHeptane}) {
    std::vector<double> T;
    for (int i = 1; i < 2000; ++i) T.push_back(p.TC * i / 2000.0);
    T.push_back(p.TC * (1 - 1e-12));
    T.push_back(1e-3);
    std::vector<double> P(T.size());
    vapour_pressures(p, T.size(), T.data(), P.data());
    for (std::size_t i = 0; i < T.size(); ++i) {
      SCOPED_TRACE(T[i]);
      EXPECT_EQ(P[i], vapour_pressure(p, T[i]));
    }
  }
}

TEST(Properties, AtTheCriticalPoint) {
  for (const CriticalParameters& p : {kExample, kHexane, kHeptane}) {
    SCOPED_TRACE(p.TC);
    EXPECT_EQ(vapour_pressure(p, p.TC), p.PC);
    EXPECT_EQ(heat_of_vaporisation(p, p.TC), 0.0);
    EXPECT_EQ(zv_minus_zl(p, p.TC), 0.0);
  }
}

// Below Tc the pressure rises and Hv and Zv-Zl fall with the temperature; Zv-Zl stays
// near 1 (an ideal vapour) far below Tc and above 0.
TEST(Properties, MonotonicBelowTc) {
  double last_P = 0, last_Hv = 1e300, last_z = 1.01;
  for (double Tr = 0.4; Tr < 0.99; Tr += 0.05) {
    SCOPED_TRACE(Tr);
    const double T = Tr * kHeptane.TC;
    const double P = vapour_pressure(kHeptane, T);
    const double Hv = heat_of_vaporisation(kHeptane, T);
    EXPECT_GT(P, last_P);
    EXPECT_LT(Hv, last_Hv);
    const std::optional<double> z = zv_minus_zl(kHeptane, T);
    ASSERT_TRUE(z.has_value());
    EXPECT_GT(*z, 0.0);
    EXPECT_LT(*z, last_z);
    last_P = P;
    last_Hv = Hv;
    last_z = *z;
  }
}

// The two orders of the Hv product agree but for rounding.
TEST(Properties, BothHvProductsAgree) {
  for (double T = 200.0; T < 540.0; T += 17.0) {
    SCOPED_TRACE(T);
    const double a = heat_of_vaporisation(kHeptane, T);
    const double b = heat_of_vaporisation_reduced_first(kHeptane, T);
    EXPECT_NEAR(a, b, 4e-16 * a);
  }
}

}  // namespace
}  // namespace zelta
