// The points' domain, decided in the api: where a temperature is refused and on whom,
// where a pressure is taken at Pc (strictly above 0.999 Pc), the melting-point note, the
// exact Celsius offset of a point taken at Tc, and the estimates' domains.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "api/error.hpp"
#include "api/estimates.hpp"
#include "api/fluid.hpp"
#include "api/point.hpp"

namespace zelta::api {
namespace {

// Critical pressure is in torr and temperatures are in kelvin. The fluid is returned by value, so
// a test can reset Tm or alter om on its own copy without touching the others. Several tests below
// repeat 540.2, 20522.46 and 182.6 as literals, so a change here must be made there too.
Fluid heptane() {
  Fluid f;
  f.critical.TC = 540.2;
  f.critical.PC = 20522.46;
  f.critical.OM = 0.34891;
  f.Tm = 182.6;
  f.Mw = 100.2;
  return f;
}

// Turns a refusal into its message so that tests can compare text. T_K is the temperature in
// kelvin that the fault was judged on, while t and tc carry the name, value and unit the message
// quotes. An empty result means nothing was thrown.
std::string refusal(TemperatureFault fault, double T_K, const Given& t,
                    const std::optional<Given>& tc) {
  try {
    refuse_temperature(fault, T_K, t, tc);
  } catch (const Error& e) {
    EXPECT_EQ(e.kind(), ErrorKind::bad_value);
    return e.what();
  }
  return "";
}

TEST(ApiPoint, TemperatureFaultsAndWhomTheyBlame) {
  const CriticalParameters c = heptane().critical;
  EXPECT_EQ(point_temperature_fault(c, 300), TemperatureFault::none);
  EXPECT_EQ(point_temperature_fault(c, 600), TemperatureFault::none);  // taken at Tc
  EXPECT_EQ(point_temperature_fault(c, 0), TemperatureFault::not_above_zero);
  EXPECT_EQ(point_temperature_fault(c, -1), TemperatureFault::not_above_zero);
  EXPECT_EQ(point_temperature_fault(c, std::nan("")), TemperatureFault::not_finite);
  // 1e-300 / 540.2 is about 1.9e-303, far too small to move 1 - T/Tc off 1, so a temperature above
  // zero is still refused.
  EXPECT_EQ(point_temperature_fault(c, 1e-300), TemperatureFault::tau_is_one);
  EXPECT_EQ(property_temperature_fault(c, 540.2), TemperatureFault::at_or_above_tc);
  // Tc itself is refused for a property but the next double below it passes, so the limit is
  // exact, with no margin. A point is more lenient: 600 K, above Tc, gave no fault.
  EXPECT_EQ(property_temperature_fault(c, std::nextafter(540.2, 0)), TemperatureFault::none);

  // tau = 1 - T/Tc rounding to 1: T/Tc = 2^-53 moves tau off 1 (1 - 2^-53 is a double),
  // 2^-54 does not (it rounds to even, 1).
  CriticalParameters huge = c;
  huge.TC = 1e20;
  // 298.15 / 1e20 is about 3e-18, below 2^-54 (about 5.6e-17), so tau rounds to 1 at an ordinary
  // temperature because of Tc alone.
  EXPECT_EQ(point_temperature_fault(huge, 298.15), TemperatureFault::tau_is_one);
  // 1024 is a power of two, so dividing by it is exact and T/Tc comes out as precisely 2^-53 or
  // 2^-54. A Tc such as 540.2 could round in the division and blur the boundary.
  huge.TC = 1024;
  EXPECT_EQ(point_temperature_fault(huge, std::ldexp(1024.0, -53)), TemperatureFault::none);
  EXPECT_EQ(point_temperature_fault(huge, std::ldexp(1024.0, -54)), TemperatureFault::tau_is_one);

  const Given tc{"--tc", 1e20, "K"};
  // An ordinary temperature beside an absurd typed Tc: the Tc is refused.
  EXPECT_EQ(refusal(TemperatureFault::tau_is_one, 298.15, {"-t '25'", 25, "C"}, tc),
            "--tc = 1e+20 K: so large that 1 - T/Tc rounds to 1 at -t '25' = 25 C, where the "
            "correlation divides by zero");
  // A ZELTA.DAT Tc, or a T below 1 K: the temperature is.
  EXPECT_EQ(refusal(TemperatureFault::tau_is_one, 298.15, {"-t '25'", 25, "C"}, std::nullopt)
                .rfind("-t '25' = 25 C: outside", 0),
            0u);
  // rfind with position 0 can match at the start alone, so this pins down whom the message blames
  // and leaves the rest of its wording free.
  EXPECT_EQ(refusal(TemperatureFault::tau_is_one, 1e-300, {"T", 1e-300, "K"}, tc)
                .rfind("T = 1e-300 K:", 0),
            0u);
  // The fault is judged on 0 K, yet the message must quote -273.15 C, the value as it was given.
  EXPECT_EQ(refusal(TemperatureFault::not_above_zero, 0, {"T", -273.15, "C"}, tc),
            "T = -273.15 C: at or below 0 K");
  EXPECT_EQ(refusal(TemperatureFault::none, 300, {"T", 300, "K"}, tc), "");
}

TEST(ApiPoint, APointAboveTcIsTakenAtTcWithTheExactCelsiusOffset) {
  const Fluid f = heptane();
  const Point above = point_at_temperature(f, 600);
  // The ASSERT ends the test when there is no state, since the lines below dereference it.
  ASSERT_TRUE(above.at);
  EXPECT_TRUE(above.taken_at_critical);
  EXPECT_EQ(above.at->T, 540.2);
  // In double: 540.2 - 273.15, not 540.2 - 273.15f.
  EXPECT_EQ(above.at->t, 540.2 - 273.15);
  // The single-precision 273.15 widens to about 273.149994, so the two offsets differ by about
  // 6e-6 and an exact comparison tells them apart.
  EXPECT_NE(above.at->t, 540.2 - static_cast<double>(273.15f));
  const Point below = point_at_temperature(f, 400);
  EXPECT_FALSE(below.taken_at_critical);
  EXPECT_EQ(below.at->t, 400 - static_cast<double>(273.15f));  // the screens' typed-T rounding
  EXPECT_THROW(point_at_temperature(f, 0), Error);
}

// The 0.999 Pc boundary: at the limit itself a saturation point, at the next double
// above it and at Pc the critical point.
TEST(ApiPoint, AbovePointNineNineNinePcIsStrict) {
  const Fluid f = heptane();
  // About 20501.94 torr. The rows below sit one double to either side of this product, so the test
  // holds while the api's threshold rounds to this very double.
  const double limit = kCriticalPressureLimit * f.critical.PC;
  const struct {
    double P;
    bool at_critical;
  } table[] = {
      {std::nextafter(limit, 0.0), false}, {limit, false},
      {std::nextafter(limit, 1e9), true},  {f.critical.PC, true},
      {2 * f.critical.PC, true},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.P);
    EXPECT_EQ(above_critical_pressure_limit(f.critical, row.P), row.at_critical);
    const Point p = point_at_pressure(f, row.P);
    EXPECT_EQ(p.taken_at_critical, row.at_critical);
    ASSERT_TRUE(p.at);
    if (row.at_critical) {
      EXPECT_EQ(p.at->T, f.critical.TC);
      // The heat of vaporisation vanishes at the critical point, so exactly 0 is expected and not
      // merely a small number.
      EXPECT_EQ(p.at->Hv, 0);
      EXPECT_EQ(p.at->t, f.critical.TC - 273.15);
    } else {
      EXPECT_LT(p.at->T, f.critical.TC);
      EXPECT_GT(p.at->Hv, 0);
    }
    // The saturation temperature for Python: refused where the point is the critical one.
    if (row.at_critical)
      EXPECT_THROW(saturation_temperature_at(f.critical, row.P, {"P", row.P, "torr"}), Error);
    else
      EXPECT_EQ(saturation_temperature_at(f.critical, row.P, {"P", row.P, "torr"}), p.at->T);
  }
}

TEST(ApiPoint, TheMeltingPointNote) {
  Fluid f = heptane();
  EXPECT_TRUE(point_at_temperature(f, 170).below_melting_point);
  EXPECT_FALSE(
      point_at_temperature(f, 182.6).below_melting_point);  // Tm > T, as the screens compare
  EXPECT_FALSE(point_at_temperature(f, 300).below_melting_point);
  // For a point given by pressure, the note depends on the temperature found: at 1e-6 torr
  // heptane's saturation temperature lies below its 182.6 K melting point.
  EXPECT_TRUE(point_at_pressure(f, 1e-6).below_melting_point);
  // Without a melting point there is nothing to compare with, so the same 170 K gives no note.
  f.Tm.reset();
  EXPECT_FALSE(point_at_temperature(f, 170).below_melting_point);
}

TEST(ApiFluid, ValuesAreCheckedAndConverted) {
  EXPECT_EQ(critical_temperature_K({"Tc", 267.05, "C"}, TemperatureUnit::celsius),
            TUTOK(TemperatureUnit::celsius, 267.05));
  EXPECT_DOUBLE_EQ(critical_pressure_torr({"Pc", 1, "atm"}, PressureUnit::atm), 760);
  // The calls take different arguments, so each row wraps its own in a closure. Messages are
  // compared whole, which also fixes how numbers and units are printed.
  const struct {
    const char* what;
    std::function<void()> call;
    const char* message;
  } refusals[] = {
      {"Tc 0",
       [] {
         critical_temperature_K({"--tc", 0, "K"}, TemperatureUnit::kelvin);
       },
       "--tc = 0 K: Tc must be above 0 K"},
      {"Tc nan",
       [] {
         critical_temperature_K({"Tc", std::nan(""), "K"}, TemperatureUnit::kelvin);
       },
       "Tc = nan K: not a finite number"},
      {"Pc overflows",
       [] {
         // The typed value is still a finite double, but a psia is about 51.7 torr, so the product
         // passes the largest double, about 1.8e308. The check must therefore also look at the
         // converted value.
         critical_pressure_torr({"--pc", 1.7e308, "psia"}, PressureUnit::psia);
       },
       "--pc = 1.7e+308 psia: too large in torr"},
      {"Pc underflows",
       [] {
         // 1e-323 is stored as the nearest subnormal, 9.88131e-324, which is why the message shows
         // that figure. Divided by about 133 for torr it becomes 0, so a positive input is refused
         // after conversion.
         critical_pressure_torr({"Pc", 1e-323, "Pa"}, PressureUnit::pa);
       },
       "Pc = 9.88131e-324 Pa: Pc must be above 0"},
      {"om inf",
       [] {
         acentric_factor({"om", INFINITY});
       },
       "om = inf: not a finite number"},
      {"Mw 0",
       [] {
         molecular_weight({"Mw", 0, "g/mol"});
       },
       "Mw = 0 g/mol: a molecular weight must be above 0"},
      {"T -300 C",
       [] {
         temperature_K({"T", -300, "C"}, TemperatureUnit::celsius);
       },
       "T = -300 C: at or below 0 K"},
      {"P 0",
       [] {
         pressure_torr({"P", 0, "bar"}, PressureUnit::bar);
       },
       "P = 0 bar: a pressure must be above 0"},
  };
  for (const auto& r : refusals) {
    SCOPED_TRACE(r.what);
    try {
      r.call();
      // Records the failure and lets the loop go on, so one missing refusal does not hide the
      // remaining rows.
      ADD_FAILURE() << "not refused";
    } catch (const Error& e) {
      EXPECT_EQ(e.kind(), ErrorKind::bad_value);
      EXPECT_EQ(std::string(e.what()), r.message);
    }
  }
}

TEST(ApiFluid, OmOutsideThePlausibleRangeIsANoteNotARefusal) {
  EXPECT_TRUE(om_is_plausible(kLowestPlausibleOm));
  EXPECT_TRUE(om_is_plausible(kHighestPlausibleOm));
  EXPECT_TRUE(om_is_plausible(0.35));
  // Both ends of the range belong to it; the very next double above 2.5 is already outside.
  EXPECT_FALSE(om_is_plausible(std::nextafter(kHighestPlausibleOm, 3.0)));
  EXPECT_FALSE(om_is_plausible(-2));
  EXPECT_FALSE(om_is_plausible(34.9));
  EXPECT_EQ(om_note(34.9),
            "om = 34.9 is outside the plausible range -0.5 to 2.5 of the correlation's fluids; "
            "computed all the same");
  Fluid f = heptane();
  f.critical.OM = 34.9;
  EXPECT_TRUE(point_at_temperature(f, 300).om_implausible);
  EXPECT_FALSE(point_at_temperature(heptane(), 300).om_implausible);
}

TEST(ApiEstimates, OmegaFromAPointTakesPEqualToPc) {
  const Given t{"T", 500, "K"}, p{"P", 20522.46, "torr"};
  // Pressure may equal Pc, but temperature must stay strictly below Tc. At Tc the reduced vapour
  // pressure is 1 whatever om is, so no om could be solved from it.
  EXPECT_EQ(omega_pressure_fault(20522.46, 20522.46), OmegaPointFault::none);
  EXPECT_EQ(omega_pressure_fault(std::nextafter(20522.46, 1e9), 20522.46),
            OmegaPointFault::above_critical);
  const OmegaEstimate e = omega_from_point(500, 20522.46, 540.2, 20522.46, t, p);
  EXPECT_DOUBLE_EQ(e.Tr, 500 / 540.2);
  EXPECT_TRUE(std::isfinite(e.om));
  EXPECT_THROW(omega_from_point(540.2, 760, 540.2, 20522.46, t, p), Error);
  EXPECT_THROW(omega_from_point(550, 760, 540.2, 20522.46, t, p), Error);
  EXPECT_THROW(omega_from_point(500, 20523, 540.2, 20522.46, t, p), Error);
  EXPECT_EQ(omega_temperature_fault(540.2, 540.2), OmegaPointFault::at_critical);
  EXPECT_EQ(omega_temperature_fault(0, 540.2), OmegaPointFault::not_above_zero);
  // n-heptane's normal boiling point gives its om back.
  EXPECT_NEAR(omega_from_tb(371.58, 540.2, 20522.46, {"Tb", 371.58, "K"}).om, 0.349, 0.01);
  EXPECT_THROW(omega_from_tb(540.2, 540.2, 20522.46, {"Tb", 540.2, "K"}), Error);
}

TEST(ApiEstimates, TwuRefusesASpecificGravityNotAbove0) {
  EXPECT_GT(twu(371.58, 0.6882, {"Tb", 371.58, "K"}, {"Sg", 0.6882}).Tc_K, 500);
  try {
    // A zero specific gravity must raise the error before any result is returned; otherwise
    // ADD_FAILURE on the next line is reached.
    twu(371.58, 0, {"Tb", 371.58, "K"}, {"Sg", 0});
    ADD_FAILURE();
  } catch (const Error& e) {
    EXPECT_EQ(std::string(e.what()), "Sg = 0: a specific gravity must be a finite number above 0");
  }
}

}  // namespace
}  // namespace zelta::api
