#include "core/properties.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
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

// In the units given: every unit of either kind, NaN and Tc or above as NaN, and the
// stop at the first temperature at or below 0 K, in the first block, a later one and
// its last place, with nothing written from there on.
TEST(Properties, ArrayEvaluationInUnitsHasTheScalarBits) {
  const CriticalParameters p = kHeptane;
  for (const auto& tu : TEMPERATURE_UNITS)
    for (const auto& pu : PRESSURE_UNITS) {
      SCOPED_TRACE(std::string(tu.word) + " " + std::string(pu.word));
      std::vector<double> t;
      for (int i = 1; i < 1500; ++i) t.push_back(TKTOU(tu.code, p.TC * i / 1400.0));
      t.insert(t.begin() + 300, {NAN, TKTOU(tu.code, p.TC), HUGE_VAL});
      std::vector<double> P(t.size());
      ASSERT_EQ(vapour_pressures_in_units(p, tu.code, pu.code, t.size(), t.data(), P.data()),
                t.size());
      for (std::size_t i = 0; i < t.size(); ++i) {
        SCOPED_TRACE(t[i]);
        const double T = TUTOK(tu.code, t[i]);
        if (T > 0 && T < p.TC)
          EXPECT_EQ(P[i], PTRTOU(pu.code, vapour_pressure(p, T)));
        else
          EXPECT_TRUE(std::isnan(P[i]));
      }
    }
  for (std::size_t at : {std::size_t{0}, std::size_t{17}, std::size_t{255}, std::size_t{700}}) {
    for (double cold : {0.0, -1.0, -HUGE_VAL}) {
      SCOPED_TRACE(testing::Message() << at << " " << cold);
      std::vector<double> T(1000, 400.0);
      T[at] = cold;
      T[at + 5] = -2.0;
      std::vector<double> P(T.size(), -7.0);
      EXPECT_EQ(vapour_pressures_in_units(p, TemperatureUnit::kelvin, PressureUnit::torr, T.size(),
                                          T.data(), P.data()),
                at);
      for (std::size_t i = 0; i < T.size(); ++i)
        EXPECT_EQ(P[i], i < at ? vapour_pressure(p, 400.0) : -7.0) << i;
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
