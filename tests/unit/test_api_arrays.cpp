// What a call over many values asks of the api: which faults are NaN in an array and
// which refusals, the pressures of a saturation temperature, a surface's own form of
// numbers in the refusals, and the vapour pressures of one fluid over an array, each
// element the scalar function's to the bit or its refusal.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "api/error.hpp"
#include "api/fluid.hpp"
#include "api/point.hpp"
#include "api/property_arrays.hpp"
#include "core/units.hpp"

namespace zelta::api {
namespace {

// Checks the array form of the vapour pressure against the scalar functions, taking the scalar
// result as the truth. The first tests fix which faults a long run writes as NaN and which stop
// it, then the exact wording of scalar refusals. The later ones run vapour_pressures_in_units over
// whole arrays and compare each element, the count below the melting point and the index of the
// first refusal. One heptane-like fluid serves nearly all of them, so its constants are built into
// the expected texts.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

Fluid heptane() {
  Fluid f;
  // The order is TC in K, PC in torr, OM. The refusal texts below depend on these digits: 0.999 *
  // 20522.46 = 20501.94, printed as 20501.9.
  f.critical = {540.2, 20522.46, 0.34891};
  f.Tm = 182.6;
  return f;
}

// Runs f and returns the text of the Error it throws, or "" when it returns normally, so an empty
// expected message means the value was accepted. An exception of another type is not caught and
// fails the test.
template <typename F>
std::string refusal(const F& f) {
  try {
    f();
  } catch (const Error& e) {
    EXPECT_EQ(e.kind(), ErrorKind::bad_value);
    return e.what();
  }
  return "";
}

TEST(ApiArrays, NaNWhereTheCorrelationEndsARefusalForASlip) {
  EXPECT_TRUE(yields_nan(TemperatureFault::not_finite));
  EXPECT_TRUE(yields_nan(TemperatureFault::at_or_above_tc));
  EXPECT_FALSE(yields_nan(TemperatureFault::not_above_zero));
  EXPECT_FALSE(yields_nan(TemperatureFault::tau_is_one));
  EXPECT_FALSE(yields_nan(TemperatureFault::none));
  EXPECT_TRUE(yields_nan(PressureFault::not_finite));
  EXPECT_TRUE(yields_nan(PressureFault::above_limit));
  EXPECT_FALSE(yields_nan(PressureFault::not_above_zero));
}

TEST(ApiArrays, ThePressuresOfASaturationTemperature) {
  const CriticalParameters c = heptane().critical;
  const double limit = kCriticalPressureLimit * c.PC;
  struct Case {
    double P_torr;
    PressureFault fault;
    const char* message;  // of the scalar function, "" where it computes
  };
  // Infinity counts as a pressure above the limit and minus infinity as one not above 0; NaN alone
  // is not_finite. nextafter gives the very next double after the limit, so the comparison must be
  // strict.
  const Case cases[] = {
      {760, PressureFault::none, ""},
      {limit, PressureFault::none, ""},  // 0.999 Pc itself is a saturation point
      {std::nextafter(limit, kInf), PressureFault::above_limit,
       "P = 20501.9 torr: above 0.999 Pc, where the saturation temperature is not sought"},
      {kInf, PressureFault::above_limit,
       "P = inf torr: above 0.999 Pc, where the saturation temperature is not sought"},
      {kNaN, PressureFault::not_finite, "P = nan torr: not a finite number"},
      {0, PressureFault::not_above_zero, "P = 0 torr: a pressure must be above 0"},
      {-kInf, PressureFault::not_above_zero, "P = -inf torr: a pressure must be above 0"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.P_torr);
    EXPECT_EQ(saturation_pressure_fault(c, k.P_torr), k.fault);
    EXPECT_EQ(refusal([&] {
                saturation_temperature_at(c, k.P_torr, {"P", k.P_torr, "torr"});
              }),
              k.message);
  }
}

TEST(ApiArrays, ASurfaceWritesTheNumbersOfItsRefusals) {
  // Answers "300.0" for 300 and "?" for anything else, so a refusal shows which Given each number
  // was written through. The unary plus turns the lambda into a plain function pointer.
  auto repr = [](double v) { return std::string(v == 300 ? "300.0" : "?"); };
  const Given t{"T", 300, "K", +repr};
  EXPECT_EQ(given_text(t), "300.0 K");
  EXPECT_EQ(given_text(Given{"T", 300, "K"}), "300 K");
  CriticalParameters c = heptane().critical;
  // 300 / 1e300 is 3e-298, far below the spacing of doubles near 1, so 1 - T/Tc comes out as
  // exactly 1.
  c.TC = 1e300;
  EXPECT_EQ(refusal([&] {
              vapour_pressure_at(c, 300, t, Given{"Tc", 1e300, "K", +repr});
            }),
            "Tc = ? K: so large that 1 - T/Tc rounds to 1 at T = 300.0 K, where the correlation "
            "divides by zero");
}

TEST(ApiArrays, AMeltingPointIsAFiniteTemperatureAbove0K) {
  EXPECT_EQ(melting_point_K({"Tm", -90.55, "C"}, TemperatureUnit::celsius),
            TUTOK(TemperatureUnit::celsius, -90.55));
  // -300 C is -26.85 K. The refusal quotes the value in the unit it was given in, not the
  // converted one.
  EXPECT_EQ(refusal([] {
              melting_point_K({"Tm", -300, "C"}, TemperatureUnit::celsius);
            }),
            "Tm = -300 C: at or below 0 K");
  EXPECT_EQ(refusal([] {
              melting_point_K({"Tm", kNaN, "K"}, TemperatureUnit::kelvin);
            }),
            "Tm = nan K: not a finite number");
}

TEST(ApiArrays, VapourPressuresOfOneFluidAreTheScalarOnesOrTheirRefusal) {
  const Fluid f = heptane();
  const CriticalParameters& c = f.critical;
  for (const TemperatureUnit tu : {TemperatureUnit::kelvin, TemperatureUnit::celsius,
                                   TemperatureUnit::fahrenheit, TemperatureUnit::rankine}) {
    SCOPED_TRACE(static_cast<int>(tu));
    const PressureUnit pu = PressureUnit::kpa;
    std::vector<double> t;
    // From 100 K to just under 600 K the grid crosses both Tm = 182.6 K and Tc = 540.2 K, so one
    // run holds counted, ordinary and NaN elements.
    for (double T_K = 100; T_K < 600; T_K += 0.37) t.push_back(TKTOU(tu, T_K));
    t.push_back(TKTOU(tu, c.TC));
    t.push_back(kNaN);
    t.push_back(kInf);
    std::vector<double> P(t.size());
    const PropertyRun run = vapour_pressures_in_units(f, tu, pu, t.size(), t.data(), P.data());
    ASSERT_EQ(run.refused, t.size());
    std::size_t below = 0;
    for (std::size_t i = 0; i < t.size(); ++i) {
      // Converted back from the stored element, not taken from the loop above: the round trip
      // through a unit can change the last bits, and the results are compared exactly.
      const double T_K = TUTOK(tu, t[i]);
      const TemperatureFault fault = property_temperature_fault(c, T_K);
      if (fault != TemperatureFault::none) {
        EXPECT_TRUE(yields_nan(fault));
        EXPECT_TRUE(std::isnan(P[i]));
        continue;
      }
      EXPECT_EQ(P[i], PTRTOU(pu, vapour_pressure_at(c, T_K, {"T", t[i]})));
      // Adds 1 for a true result. Elements that came out as NaN have already been skipped.
      below += below_melting_point(f, T_K);
    }
    EXPECT_EQ(run.below_melting, below);
    // Keeps the equality above from passing as 0 == 0.
    EXPECT_GT(below, 0u);
  }
}

TEST(ApiArrays, TheFirstRefusedTemperatureStopsTheRun) {
  const Fluid f = heptane();
  struct Case {
    std::vector<double> t_K;
    std::size_t refused;
  };
  // refused is the index of the first refused element, or the array's size when there is none: 600
  // K is above Tc and gives NaN, so the last row runs through to 3.
  const Case cases[] = {
      {{300, 1e-300, 0}, 1},          // 1 - T/Tc rounds to 1, before a T at 0 K
      {{300, -1, 1e-300}, 1},         // at or below 0 K first
      {{300, kNaN, 5e-324, 400}, 2},  // NaN is no refusal
      {{300, 600, kNaN}, 3},
  };
  for (const Case& k : cases) {
    // No vapour pressure is -7, so the check of P[0] proves that elements before the refusal were
    // written.
    std::vector<double> P(k.t_K.size(), -7);
    const PropertyRun run = vapour_pressures_in_units(
        f, TemperatureUnit::kelvin, PressureUnit::torr, k.t_K.size(), k.t_K.data(), P.data());
    EXPECT_EQ(run.refused, k.refused);
    EXPECT_EQ(P[0], vapour_pressure_at(f.critical, 300, {"T", 300}));
  }
  // A Tc so large that every tau rounds to 1 refuses the first element.
  Fluid huge = f;
  huge.critical.TC = 1e300;
  const double t[] = {300, 400};
  double P[2];
  EXPECT_EQ(
      vapour_pressures_in_units(huge, TemperatureUnit::kelvin, PressureUnit::torr, 2, t, P).refused,
      0u);
}

}  // namespace
}  // namespace zelta::api
